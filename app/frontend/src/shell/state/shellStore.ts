import { INITIAL_STATE, shellReducer, type ShellAction, type ShellState } from "./shellState";

/**
 * The shell's state outside React, so the processing loop sees removals at once (it asks whether a
 * record is still queued between awaits) and the view subscribes to one source.
 */
export class ShellStore {
  private state: ShellState;
  private readonly listeners = new Set<() => void>();

  constructor(initial: ShellState = INITIAL_STATE) {
    this.state = initial;
  }

  getState = (): ShellState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  dispatch = (action: ShellAction): void => {
    const next = shellReducer(this.state, action);
    if (next === this.state) return;
    this.state = next;
    for (const listener of this.listeners) listener();
  };

  isQueued = (id: string): boolean => this.state.queue.some((record) => record.id === id);
}
