import { ensureEngine, engineStatusOf, resetEngineAttempt, type EngineAttemptDeps } from "./engineAttempt";
import type { EngineStatus } from "./engineTypes";

/** What the start-up check needs besides an engine attempt. */
export interface EngineCheckDeps extends EngineAttemptDeps {
  checkModel(verify: boolean): Promise<unknown>;
  setStatus(status: EngineStatus): void;
  setModelCheck(answer: unknown): void;
}

/**
 * The start-up check, run once when the shell starts and on every Retry: look for the model file,
 * then start or join the engine attempt and show what came of it.
 */
export async function runEngineCheck(deps: EngineCheckDeps, retry = false): Promise<EngineStatus> {
  if (retry) resetEngineAttempt();
  deps.setStatus("checking");
  let answer: unknown = null;
  try {
    answer = await deps.checkModel(false);
  } catch {
    answer = null;
  }
  deps.setModelCheck(answer);
  if (deps.insideHost && answer && typeof answer === "object" && (answer as { found?: unknown }).found === false) {
    deps.setStatus("nomodel");
    return "nomodel";
  }
  deps.setStatus("starting");
  const status = engineStatusOf(await ensureEngine(deps));
  deps.setStatus(status);
  return status;
}
