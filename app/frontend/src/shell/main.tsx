import { createRoot } from "react-dom/client";

function App() {
  return (
    <main>
      <h1>Velmora Redact</h1>
      <p>Local document redaction.</p>
    </main>
  );
}

createRoot(document.getElementById("root")!).render(<App />);
