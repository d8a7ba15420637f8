import { UndoStack, type UndoAction } from "./undoStack";

/** The toast on screen. */
export interface ToastView {
  id: number;
  message: string;
  canUndo: boolean;
  /** The label of the toast's own action button ("Add again"), when it has one. */
  action?: string;
}

/** A one-off action offered on a toast, apart from undo: pressing it runs it and hides the toast. */
export interface ToastAction {
  label: string;
  run(): void;
}

export const TOAST_MS = 10_000;
export const TOAST_AFTER_LEAVE_MS = 4_000;

export interface ToastClock {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

/**
 * One toast at a time with its hide timer, and the undo stack behind the "Undo" button (and the U
 * key of review), which outlives the toasts that filled it.
 */
export class ToastModel {
  readonly undoStack = new UndoStack();
  private current: ToastView | null = null;
  private lastId = 0;
  private timer: unknown = null;
  private action: ToastAction | null = null;

  constructor(
    private readonly onChange: (toast: ToastView | null) => void,
    private readonly clock: ToastClock = globalThis,
  ) {}

  get toast(): ToastView | null {
    return this.current;
  }

  show(message: string, undo?: UndoAction, action?: ToastAction): void {
    this.lastId += 1;
    if (undo) this.undoStack.push(undo);
    this.action = action ?? null;
    this.set({ id: this.lastId, message, canUndo: Boolean(undo), ...(action ? { action: action.label } : {}) });
    this.startTimer(TOAST_MS);
  }

  pointerEnter(): void {
    this.stopTimer();
  }

  pointerLeave(): void {
    if (this.current) this.startTimer(TOAST_AFTER_LEAVE_MS);
  }

  /** Runs the newest undo action and hides the toast; with an empty stack nothing happens. */
  undo(): boolean {
    const action = this.undoStack.pop();
    if (!action) return false;
    action();
    this.hide();
    return true;
  }

  /** Runs the shown toast's own action, once, and hides the toast. */
  runAction(): boolean {
    const action = this.action;
    if (!action) return false;
    this.hide();
    action.run();
    return true;
  }

  hide(): void {
    this.stopTimer();
    this.set(null);
  }

  private startTimer(ms: number): void {
    this.stopTimer();
    const id = this.current?.id;
    this.timer = this.clock.setTimeout(() => {
      this.timer = null;
      if (this.current?.id === id) this.set(null);
    }, ms);
  }

  private stopTimer(): void {
    if (this.timer !== null) this.clock.clearTimeout(this.timer);
    this.timer = null;
  }

  private set(toast: ToastView | null): void {
    if (toast === null) this.action = null;
    this.current = toast;
    this.onChange(toast);
  }
}
