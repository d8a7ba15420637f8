import type { ShellRecord } from "./records";
import { INITIAL_STATE, type ShellState } from "./shellState";

/**
 * The state a page load starts from: with the address parameter "sample" the sample is queued and
 * selected, and "review" or "export" open that step with it unlocked.
 */
export function startupState(search: string, makeSample: () => ShellRecord): ShellState {
  const value = new URLSearchParams(search).get("sample");
  if (value === null) return INITIAL_STATE;
  const sample = makeSample();
  const step = value === "review" ? 2 : value === "export" ? 3 : 1;
  return { ...INITIAL_STATE, queue: [sample], selected: sample.id, step, unlocked: step };
}
