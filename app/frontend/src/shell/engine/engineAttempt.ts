import { ENGINE_HOST, type EngineFailure, type EngineReady, type EngineStatus, type ServerStatus } from "./engineTypes";

/** What one engine attempt needs from the outside world; tests give their own. */
export interface EngineAttemptDeps {
  insideHost: boolean;
  startEngine(): Promise<ServerStatus>;
  getEngineStatus(): Promise<ServerStatus>;
  now(): number;
  sleep(ms: number): Promise<void>;
}

const POLL_MS = 1500;
const HOST_LIMIT_MS = 90_000;
const PREVIEW_LIMIT_MS = 4_000;
const START_KINDS = new Set(["nobinary", "nomodel", "refused", "spawn"]);

/** A host start failure passes unchanged; anything else becomes "unreachable" with its message. */
export function normaliseStartError(failure: unknown): EngineFailure {
  if (failure && typeof failure === "object" && START_KINDS.has((failure as { kind?: unknown }).kind as string)) {
    return failure as EngineFailure;
  }
  const error = failure instanceof Error ? failure.message : String(failure);
  return { kind: "unreachable", error };
}

let attempt: Promise<EngineReady> | undefined;

/** Forgets the current engine attempt, so the next `ensureEngine` starts a new one. */
export function resetEngineAttempt(): void {
  attempt = undefined;
}

/**
 * Gets an engine answering: one attempt shared by every caller while it runs, remembered after a
 * success, forgotten after a failure. Never fails.
 */
export function ensureEngine(deps: EngineAttemptDeps): Promise<EngineReady> {
  if (attempt) return attempt;
  const current: Promise<EngineReady> = runAttempt(deps).then((answer) => {
    if (!answer.ok && attempt === current) attempt = undefined;
    return answer;
  });
  attempt = current;
  return current;
}

async function runAttempt(deps: EngineAttemptDeps): Promise<EngineReady> {
  let started: ServerStatus;
  try {
    started = await deps.startEngine();
  } catch (failure) {
    return { ok: false, error: normaliseStartError(failure) };
  }
  if (started.healthy) return { ok: true, adopted: started.adopted, model: started.model };
  const limit = deps.insideHost ? HOST_LIMIT_MS : PREVIEW_LIMIT_MS;
  const deadline = deps.now() + limit;
  for (;;) {
    let status: ServerStatus;
    try {
      status = await deps.getEngineStatus();
    } catch (failure) {
      return { ok: false, error: normaliseStartError(failure) };
    }
    if (status.healthy) return { ok: true, adopted: status.adopted, model: status.model };
    if (started.running && !status.running) {
      return { ok: false, error: { kind: "spawn", error: "the engine started and then exited — see Settings → Engine" } };
    }
    if (deps.now() >= deadline) break;
    await deps.sleep(POLL_MS);
  }
  return {
    ok: false,
    error: { kind: "unreachable", error: `the engine did not answer on ${ENGINE_HOST}:${started.port} within ${Math.round(limit / 1000)}s` },
  };
}

/** The status an engine answer shows as. */
export function engineStatusOf(answer: EngineReady): EngineStatus {
  if (answer.ok) return answer.adopted ? "adopted" : "ready";
  const kind = answer.error.kind;
  return kind === "nobinary" || kind === "nomodel" || kind === "refused" ? kind : "offline";
}
