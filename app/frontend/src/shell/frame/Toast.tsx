import type { ToastView } from "../state/toastModel";
import "./Toast.css";

export interface ToastProps {
  toast: ToastView | null;
  onUndo(): void;
  onAction?(): void;
  onPointerEnter(): void;
  onPointerLeave(): void;
}

/** The one toast; its live region stays mounted so every new message is announced politely. */
export function Toast({ toast, onUndo, onAction, onPointerEnter, onPointerLeave }: ToastProps) {
  return (
    <div className="toast-region" role="status" aria-live="polite">
      {toast && (
        <div key={toast.id} className="toast" onPointerEnter={onPointerEnter} onPointerLeave={onPointerLeave}>
          <span className="toast-text">{toast.message}</span>
          {toast.action && (
            <button type="button" className="toast-undo" onClick={onAction}>
              {toast.action}
            </button>
          )}
          {toast.canUndo && (
            <button type="button" className="toast-undo" onClick={onUndo}>
              Undo
            </button>
          )}
        </div>
      )}
    </div>
  );
}
