import { createRoot } from "react-dom/client";
import "../assets/fonts";
import "./theme.css";
import { makeSampleDocument } from "../strip/table/sampleDocument";
import { App } from "./App";
import { startupState } from "./state/startup";
import { ShellStore } from "./state/shellStore";

const store = new ShellStore(startupState(location.search, () => makeSampleDocument()));
createRoot(document.getElementById("root")!).render(<App store={store} />);
