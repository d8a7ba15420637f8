import type { ShellStore } from "../state/shellStore";
import type { ToastModel } from "../state/toastModel";
import type { ReviewScreenProps } from "./ReviewScreen";

/** The review screen's hand-backs, wired to the shell's store and toast. */
export function reviewShellProps(store: ShellStore, toasts: ToastModel): Omit<ReviewScreenProps, "record" | "locale"> {
  return {
    updateEntities: (id, change) => store.dispatch({ type: "updateEntities", id, change }),
    finishReview: (id) => store.dispatch({ type: "finishReview", id }),
    back: () => store.dispatch({ type: "setStep", step: 1 }),
    toast: (message, undo) => toasts.show(message, undo),
    undo: () => void toasts.undo(),
  };
}
