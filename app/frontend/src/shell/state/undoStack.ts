/** An action that reverses one edit. */
export type UndoAction = () => void;

export const UNDO_LIMIT = 50;

/** Undo actions of recent reversible edits, newest last; the oldest falls off past the limit. */
export class UndoStack {
  private readonly actions: UndoAction[] = [];

  constructor(private readonly limit = UNDO_LIMIT) {}

  get size(): number {
    return this.actions.length;
  }

  push(action: UndoAction): void {
    this.actions.push(action);
    if (this.actions.length > this.limit) this.actions.shift();
  }

  /** Takes the newest action off the stack, or undefined when it is empty. */
  pop(): UndoAction | undefined {
    return this.actions.pop();
  }
}
