import type { StripPhase } from "./protocol";

/** The first part of the progress text: before any phase (`start`) and for each pass. */
export const PASS_LABELS: Readonly<Record<"start" | StripPhase, string>> = Object.freeze({
  start: "Pass 1 of 3 — reading every chunk for identities",
  span: "Pass 1 of 3 — reading the document for identities",
  rails: "Pass 1 of 3 — checking the document’s own defined terms",
  residue: "Pass 2 of 3 — re-reading the redacted copy for anything left behind",
  suspicion: "Pass 3 of 3 — double-checking suspicious leftovers",
});

/** Shown at 99 while the finished run's table is converted. */
export const BUILDING_TABLE_TEXT = "Building the entity table…";

/** What the progress of a run is made from. */
export interface ProgressState {
  label: string;
  found: number;
  estimate: number;
  calls: number;
  /** Seconds since the run started. */
  elapsed: number;
}

/** Percentage of the estimate done: 4 before there is an estimate, never above 97 until the end. */
export function progressPercent(state: ProgressState): number {
  if (state.estimate === 0) return 4;
  return Math.min(97, Math.round((state.calls / state.estimate) * 100));
}

/** " · ~60s left", " · ~3 min left", or nothing before nine calls or without an estimate. */
export function timeLeftText(state: ProgressState): string {
  if (!(state.estimate > 0 && state.calls > 8)) return "";
  const rate = state.calls / Math.max(1, state.elapsed);
  const remaining = rate > 0 ? (state.estimate - state.calls) / rate : 0;
  const amount = remaining < 90 ? `${Math.max(10, Math.round(remaining / 10) * 10)}s` : `${Math.round(remaining / 60)} min`;
  return ` · ~${amount} left`;
}

/** "<label> · 12/40 model looks · 5 found · ~60s left", counts in the reader's digit grouping. */
export function progressText(state: ProgressState): string {
  let text = `${state.label} · ${state.calls.toLocaleString()}`;
  if (state.estimate > 0) text += `/${state.estimate.toLocaleString()}`;
  text += " model looks";
  if (state.found > 0) text += ` · ${state.found.toLocaleString()} found`;
  return text + timeLeftText(state);
}
