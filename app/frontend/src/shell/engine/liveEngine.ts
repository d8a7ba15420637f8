import type { EngineAttemptDeps } from "./engineAttempt";
import { getEngineStatus, startEngine } from "./hostCommands";
import { INSIDE_HOST } from "./hostBridge";

/** The engine attempt's dependencies in the running page: the real bridge or port, the real clock. */
export const liveEngineDeps: EngineAttemptDeps = {
  insideHost: INSIDE_HOST,
  startEngine,
  getEngineStatus,
  now: () => Date.now(),
  sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
};
