// The engine wiring of the page: the real host commands (or direct probes in developer preview).
import type { EngineAttemptDeps } from "./engine/engineAttempt";
import { getEngineStatus, startEngine } from "./engine/hostCommands";
import { INSIDE_HOST } from "./engine/hostBridge";

export const pageEngineDeps: EngineAttemptDeps = {
  insideHost: INSIDE_HOST,
  startEngine,
  getEngineStatus,
  now: () => Date.now(),
  sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
};
