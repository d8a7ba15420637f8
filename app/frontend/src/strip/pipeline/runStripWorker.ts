import type { CompleteFn, CompleteOptions } from "../sweeps";
import { toReviewRows, type ReviewRows, type StripDone } from "../table";
import { PASS_LABELS, BUILDING_TABLE_TEXT, progressPercent, progressText } from "./progress";
import { STRIP_PHASES, errorMessage, type PageToWorker, type StripPhase } from "./protocol";

/** The page's hold on one strip worker: a real module worker, or an in-process stand-in in tests. */
export interface StripWorkerHandle {
  post(message: PageToWorker): void;
  /** Called once, before the first post. `onError` gets the failure's message when it has one. */
  listen(onMessage: (data: unknown) => void, onError: (message?: string) => void): void;
  terminate(): void;
}

export type StripWorkerFactory = () => StripWorkerHandle;

/** Receives the progress text and percentage of a run. */
export type ProgressListener = (text: string, percent: number) => void;

/** A new module worker running the strip pipeline. */
export function createModuleStripWorker(): StripWorkerHandle {
  const worker = new Worker(new URL("./stripWorker.ts", import.meta.url), { type: "module" });
  return {
    post: (message) => worker.postMessage(message),
    listen: (onMessage, onError) => {
      worker.onmessage = (event: MessageEvent) => onMessage(event.data);
      worker.onerror = (event: ErrorEvent) => onError(event.message || undefined);
    },
    terminate: () => worker.terminate(),
  };
}

const isPhase = (value: unknown): value is StripPhase => STRIP_PHASES.includes(value as StripPhase);
const asCount = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) ? value : undefined);

/**
 * Strips one document in a worker of its own: relays its model calls to `complete` (none is asked
 * when `complete` is null: the run is model-free), reports progress, and converts its result into
 * review rows. Rejects with the run's error message, or with
 * "strip worker failed" when the worker dies without one.
 */
export function runStripWorker(
  text: string,
  onProgress: ProgressListener,
  complete: CompleteFn | null,
  createWorker: StripWorkerFactory = createModuleStripWorker,
  now: () => number = () => Date.now(),
): Promise<ReviewRows> {
  return new Promise<ReviewRows>((resolve, reject) => {
    const startedAt = now();
    const state = { label: PASS_LABELS.start, found: 0, estimate: 0, calls: 0 };
    let worker: StripWorkerHandle | null = null;
    let settled = false;

    const finish = (outcome: () => void) => {
      if (settled) return;
      settled = true;
      worker?.terminate();
      outcome();
    };
    const fail = (message: string) => finish(() => reject(new Error(message)));
    const update = () => {
      const snapshot = { ...state, elapsed: (now() - startedAt) / 1000 };
      onProgress(progressText(snapshot), progressPercent(snapshot));
    };

    const relay = (message: Record<string, unknown>) => {
      const reqId = message.reqId;
      if (complete === null) {
        worker?.post({ type: "complete-res", reqId: reqId as number, error: "the model did not run" });
        return;
      }
      const opts = (typeof message.opts === "object" && message.opts !== null ? message.opts : {}) as CompleteOptions;
      Promise.resolve()
        .then(() => complete(String(message.system ?? ""), String(message.user ?? ""), opts))
        .then(
          (result) => {
            if (!settled) worker?.post({ type: "complete-res", reqId: reqId as number, result });
          },
          (failure: unknown) => {
            if (!settled) worker?.post({ type: "complete-res", reqId: reqId as number, error: errorMessage(failure) });
          },
        );
    };

    const onMessage = (data: unknown) => {
      if (settled || typeof data !== "object" || data === null) return;
      const message = data as Record<string, unknown>;
      switch (message.type) {
        case "complete-req":
          relay(message);
          break;
        case "plan":
          state.estimate = asCount(message.estTotal) ?? state.estimate;
          update();
          break;
        case "phase":
          if (isPhase(message.phase)) state.label = PASS_LABELS[message.phase];
          state.found = asCount(message.found) ?? state.found;
          state.calls = asCount(message.calls) ?? state.calls;
          update();
          break;
        case "progress":
          state.calls = asCount(message.calls) ?? state.calls;
          update();
          break;
        case "error":
          fail(String(message.message ?? ""));
          break;
        case "done":
          onProgress(BUILDING_TABLE_TEXT, 99);
          finish(() => {
            try {
              resolve(toReviewRows(message as unknown as StripDone));
            } catch (failure) {
              reject(new Error(errorMessage(failure)));
            }
          });
          break;
      }
    };

    try {
      worker = createWorker();
      worker.listen(onMessage, (message) => fail(message || "strip worker failed"));
      worker.post({ type: "strip", text, withModel: complete !== null });
    } catch (failure) {
      fail(errorMessage(failure) || "strip worker failed");
    }
  });
}
