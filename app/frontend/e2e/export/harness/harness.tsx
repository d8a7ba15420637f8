// Mounts the export screen or the bulk bar with records handed in by a browser test, so each gate
// and tone can be shown without walking a document through detection and review first.
import { useSyncExternalStore } from "react";
import { createRoot } from "react-dom/client";
import type { ExportRecord } from "../../../src/export";
import { BulkExportBar, ExportScreen } from "../../../src/shell/export";
import "../../../src/shell/theme.css";
import "../../../src/shell/App.css";

export type ExportAction = "openReview" | "back" | "home" | "next";

export type HarnessView =
  | { kind: "export"; record: ExportRecord | null; actions: ExportAction[] }
  | { kind: "bulk"; queue: ExportRecord[] }
  | null;

interface HarnessWindow {
  __show(view: HarnessView): void;
  __actions: ExportAction[];
}

const win = window as unknown as Window & HarnessWindow;
let view: HarnessView = null;
const listeners = new Set<() => void>();
win.__actions = [];
win.__show = (next) => {
  view = next;
  for (const listener of listeners) listener();
};

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};

function Harness() {
  const shown = useSyncExternalStore(subscribe, () => view);
  if (!shown) return null;
  if (shown.kind === "bulk") {
    return (
      <div className="screen queue-screen">
        <BulkExportBar queue={shown.queue} locale="en-GB" />
      </div>
    );
  }
  const action = (name: ExportAction) => (shown.actions.includes(name) ? () => win.__actions.push(name) : undefined);
  return (
    <ExportScreen
      record={shown.record}
      locale="en-GB"
      onOpenReview={action("openReview")}
      onBack={action("back")}
      onHome={action("home")}
      onNext={action("next")}
    />
  );
}

createRoot(document.getElementById("root")!).render(
  <main className="content">
    <Harness />
  </main>,
);
