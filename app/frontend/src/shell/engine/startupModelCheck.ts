// Keeps the start-up model check for the network panel, for a shell that holds no copy of its own:
// hand `rememberModelCheck` to the start-up check as its model-check setter.
import { useSyncExternalStore } from "react";
import { readModelCheck, type ModelCheck } from "./hostAnswers";

let current: ModelCheck | null = null;
const listeners = new Set<() => void>();

/** Keeps the latest start-up answer (anything that is not a model check counts as none). */
export function rememberModelCheck(answer: unknown): void {
  current = readModelCheck(answer);
  for (const listener of listeners) listener();
}

export function startupModelCheck(): ModelCheck | null {
  return current;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The start-up model check, re-rendering when a Retry brings a new one. */
export function useStartupModelCheck(): ModelCheck | null {
  return useSyncExternalStore(subscribe, startupModelCheck);
}
