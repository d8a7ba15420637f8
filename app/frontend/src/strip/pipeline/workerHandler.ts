import { gatherRailCandidates } from "../rails";
import { RESIDUE_CHUNK_CHARS, RESIDUE_OVERLAP, SPAN_CHUNK_CHARS, SPAN_OVERLAP, chunkText } from "../sweeps";
import type { CompleteOptions } from "../sweeps";
import { foldFullwidth } from "../text";
import { errorMessage, type WorkerToPage } from "./protocol";
import { stripDocument } from "./stripDocument";

/** Where the worker's messages go: the worker scope itself, or a test's port. */
export interface WorkerOutlet {
  postMessage(message: WorkerToPage): void;
}

/** The suspicion scorer's calls are not known in advance; this many stand in for them. */
export const SUSPICION_ESTIMATE = 8;

/** Model calls a run will make, counted before it starts: chunks of both sweeps and rail candidates. */
export function estimateCalls(folded: string): number {
  return (
    chunkText(folded, SPAN_CHUNK_CHARS, SPAN_OVERLAP).length +
    gatherRailCandidates(folded).candidates.length +
    chunkText(folded, RESIDUE_CHUNK_CHARS, RESIDUE_OVERLAP).length +
    SUSPICION_ESTIMATE
  );
}

interface Pending {
  resolve: (answer: string) => void;
  reject: (failure: Error) => void;
}

function wireOptions(opts: CompleteOptions | undefined): CompleteOptions {
  const wire: CompleteOptions = {};
  if (opts?.maxTokens !== undefined) wire.maxTokens = opts.maxTokens;
  if (opts?.grammar !== undefined) wire.grammar = opts.grammar;
  return wire;
}

/**
 * The strip worker's message handling, apart from any real worker: feed it each incoming message's
 * data. A "strip" runs the pipeline; its model calls leave as "complete-req" (one at a time) and come
 * back as "complete-res"; the run ends with "done" or "error". A second "strip" while one runs is ignored.
 */
export function createStripWorkerHandler(outlet: WorkerOutlet): (data: unknown) => void {
  const pending = new Map<number, Pending>();
  let lastReqId = 0;
  let running = false;

  const settle = (message: Record<string, unknown>) => {
    const reqId = message.reqId;
    if (typeof reqId !== "number") return;
    const request = pending.get(reqId);
    if (!request) return;
    pending.delete(reqId);
    if (message.error !== undefined) request.reject(new Error(String(message.error)));
    else request.resolve(typeof message.result === "string" ? message.result : String(message.result ?? ""));
  };

  const run = async (text: unknown, withModel: boolean) => {
    running = true;
    let calls = 0;
    const complete = (system: string, user: string, opts: CompleteOptions): Promise<string> => {
      calls += 1;
      if (calls === 1 || calls % 5 === 0) outlet.postMessage({ type: "progress", calls });
      lastReqId += 1;
      const reqId = lastReqId;
      return new Promise<string>((resolve, reject) => {
        pending.set(reqId, { resolve, reject });
        outlet.postMessage({ type: "complete-req", reqId, system, user, opts: wireOptions(opts) });
      });
    };
    try {
      const folded = foldFullwidth((text ?? "") as string).normalize("NFC");
      if (withModel) outlet.postMessage({ type: "plan", estTotal: estimateCalls(folded) });
      const result = await stripDocument(folded, withModel ? complete : null, (phase, found) => {
        outlet.postMessage(found === undefined ? { type: "phase", phase, calls } : { type: "phase", phase, found, calls });
      });
      outlet.postMessage({
        type: "done",
        doc: folded,
        table: result.table,
        rejected: result.rejected ?? [],
        complete: result.complete,
        completeBy: result.completeBy,
      });
    } catch (failure) {
      outlet.postMessage({ type: "error", message: errorMessage(failure) });
    } finally {
      running = false;
    }
  };

  return (data: unknown) => {
    if (typeof data !== "object" || data === null) return;
    const message = data as Record<string, unknown>;
    if (message.type === "complete-res") settle(message);
    else if (message.type === "strip" && !running) void run(message.text, message.withModel !== false);
  };
}
