import type { RecordPatch, ShellRecord } from "./records";

export type Route = "redact" | "history" | "settings" | "about" | "setup";
export type Step = 1 | 2 | 3;

/** Everything the shell holds in memory; nothing of it is stored. */
export interface ShellState {
  route: Route;
  step: Step;
  unlocked: Step;
  networkOpen: boolean;
  queue: ShellRecord[];
  selected: string | null;
}

export const INITIAL_STATE: ShellState = {
  route: "redact",
  step: 1,
  unlocked: 1,
  networkOpen: false,
  queue: [],
  selected: null,
};

export type ShellAction =
  | { type: "append"; record: ShellRecord }
  | { type: "replace"; id: string; record: ShellRecord }
  | { type: "patch"; id: string; patch: RecordPatch }
  | { type: "remove"; id: string }
  | { type: "addRecord"; record: ShellRecord; select: boolean }
  | { type: "openReview"; id: string }
  | { type: "exportAllowed"; id: string | null }
  | { type: "exportRefused"; id: string | null }
  | { type: "finishReview"; id: string }
  | { type: "updateEntities"; id: string; change: (rows: NonNullable<ShellRecord["entities"]>) => ShellRecord["entities"] }
  | { type: "stepClick"; step: Step }
  | { type: "setStep"; step: Step }
  | { type: "setRoute"; route: Route; step?: Step }
  | { type: "openAt"; selected: string; step: Step }
  | { type: "toggleNetwork" }
  | { type: "closeNetwork" };

const atLeast = (a: Step, b: Step): Step => (a > b ? a : b);

function mapRecord(queue: ShellRecord[], id: string, change: (record: ShellRecord) => ShellRecord): ShellRecord[] {
  const index = queue.findIndex((record) => record.id === id);
  // An update for a record that is gone changes nothing, and the state keeps its identity.
  if (index < 0) return queue;
  const next = queue.slice();
  next[index] = change(queue[index]);
  return next;
}

function withQueue(state: ShellState, queue: ShellRecord[]): ShellState {
  return queue === state.queue ? state : { ...state, queue };
}

/** The shell's state transitions; updates address records by id and skip records no longer queued. */
export function shellReducer(state: ShellState, action: ShellAction): ShellState {
  switch (action.type) {
    case "append":
      return { ...state, queue: [...state.queue, action.record] };
    case "replace":
      return withQueue(state, mapRecord(state.queue, action.id, () => action.record));
    case "patch":
      return withQueue(state, mapRecord(state.queue, action.id, (record) => ({ ...record, ...action.patch })));
    case "updateEntities":
      return withQueue(
        state,
        mapRecord(state.queue, action.id, (record) =>
          record.entities ? { ...record, entities: action.change(record.entities) } : record,
        ),
      );
    case "remove": {
      const queue = state.queue.filter((record) => record.id !== action.id);
      if (queue.length === state.queue.length) return state;
      if (state.selected !== action.id) return { ...state, queue };
      return { ...state, queue, selected: null, step: 1, unlocked: 1 };
    }
    case "addRecord": {
      const present = state.queue.some((record) => record.id === action.record.id);
      const queue = present ? state.queue : [...state.queue, action.record];
      return { ...state, queue, selected: action.select ? action.record.id : state.selected };
    }
    case "openReview":
      return { ...state, selected: action.id, unlocked: atLeast(state.unlocked, 2), step: 2 };
    case "exportAllowed":
      return { ...state, selected: action.id ?? state.selected, unlocked: 3, step: 3 };
    case "exportRefused":
      return { ...state, selected: action.id ?? state.selected, unlocked: atLeast(state.unlocked, 2), step: 2 };
    case "finishReview":
      return {
        ...state,
        queue: mapRecord(state.queue, action.id, (record) => ({ ...record, reviewed: true })),
        selected: action.id,
        unlocked: 3,
        step: 3,
      };
    case "stepClick":
      return action.step > state.unlocked ? state : { ...state, step: action.step };
    case "setStep":
      return { ...state, step: action.step };
    case "setRoute":
      return { ...state, route: action.route, step: action.step ?? state.step };
    case "openAt":
      return { ...state, selected: action.selected, step: action.step, unlocked: action.step };
    case "toggleNetwork":
      return { ...state, networkOpen: !state.networkOpen };
    case "closeNetwork":
      return state.networkOpen ? { ...state, networkOpen: false } : state;
  }
}

/**
 * Whether an export request may go ahead: the record (the given one, else the selected one) is the
 * sample or reviewed. A missing record cannot be exported, so it goes back to review like an
 * unreviewed one.
 */
export function exportAllowed(state: ShellState, id?: string): boolean {
  const target = id ?? state.selected;
  const record = state.queue.find((r) => r.id === target);
  return Boolean(record && (record.sample || record.reviewed));
}

/** The id an export request selects: the given one when that record exists, else none. */
export function exportTargetId(state: ShellState, id?: string): string | null {
  if (id === undefined) return null;
  return state.queue.some((r) => r.id === id) ? id : null;
}

/** A non-sample record with at least one entity would be lost on leaving the page. */
export function needsLeaveGuard(queue: readonly ShellRecord[]): boolean {
  return queue.some((record) => !record.sample && (record.entities?.length ?? 0) > 0);
}

/** The export screen's "next": the first other unreviewed, non-sample record with entities. */
export function nextToReview(queue: readonly ShellRecord[], shownId: string | null): string | null {
  const next = queue.find((r) => r.id !== shownId && !r.sample && (r.entities?.length ?? 0) > 0 && !r.reviewed);
  return next ? next.id : null;
}
