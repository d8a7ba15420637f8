// Mounts the review screen inside the shell's own store and toast, with records handed in by a
// browser test, so every table shape (Word and PDF reads, protected rows, unknown categories, long
// documents) can be reviewed without walking a file through intake and detection first.
import { useMemo, useState, useSyncExternalStore } from "react";
import { createRoot } from "react-dom/client";
import { makeSampleDocument } from "../../../src/strip/table";
import { Toast } from "../../../src/shell/frame/Toast";
import { ReviewScreen, reviewShellProps } from "../../../src/shell/review";
import type { ShellRecord } from "../../../src/shell/state/records";
import { ShellStore } from "../../../src/shell/state/shellStore";
import { ToastModel, type ToastView } from "../../../src/shell/state/toastModel";
import "../../../src/shell/theme.css";
import "../../../src/shell/App.css";

interface HarnessWindow {
  /** Queues a record (the sample when none is given), selects it and opens its review. */
  __open(record?: ShellRecord): string;
  /** Leaves step 2 for the queue, as the step bar would. */
  __leave(): void;
  /** Comes back to the review of the selected record. */
  __reenter(): void;
  __record(): ShellRecord | undefined;
  __step(): number;
  __undoSize(): number;
}

const win = window as unknown as Window & HarnessWindow;
const store = new ShellStore();
let toasts: ToastModel | null = null;

win.__open = (record) => {
  const next = record ?? (makeSampleDocument({ locale: "en-GB" }) as ShellRecord);
  store.dispatch({ type: "addRecord", record: next, select: true });
  store.dispatch({ type: "openReview", id: next.id });
  return next.id;
};
win.__leave = () => store.dispatch({ type: "setStep", step: 1 });
win.__reenter = () => {
  const id = store.getState().selected;
  if (id) store.dispatch({ type: "openReview", id });
};
win.__record = () => store.getState().queue.find((r) => r.id === store.getState().selected);
win.__step = () => store.getState().step;
win.__undoSize = () => toasts?.undoStack.size ?? 0;

function Harness() {
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const [toast, setToast] = useState<ToastView | null>(null);
  const model = useMemo(() => (toasts = new ToastModel(setToast)), []);
  const record = state.queue.find((r) => r.id === state.selected) ?? null;
  return (
    <div className="app" style={{ display: "block" }}>
      <div style={{ height: 48, borderBottom: "1px solid #ddd" }} data-step={state.step}>
        Step {state.step}
      </div>
      <main className="content">
        {state.step === 2 ? (
          <ReviewScreen record={record} {...reviewShellProps(store, model)} locale="en-GB" />
        ) : (
          <p className="harness-away">Step {state.step}</p>
        )}
      </main>
      <Toast toast={toast} onUndo={() => model.undo()} onPointerEnter={() => model.pointerEnter()} onPointerLeave={() => model.pointerLeave()} />
    </div>
  );
}

createRoot(document.getElementById("root")!).render(<Harness />);
