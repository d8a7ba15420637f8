import { failureError, isWalkMessage, type WalkReply, type WalkRequest } from "./walkMessages";
import type { PdfPageProgress, PdfWalk } from "../walkTypes";

/** What the page needs of the walk worker (a `Worker`, or a stand-in in tests). */
export interface WalkWorker {
  postMessage(message: WalkRequest): void;
  addEventListener(type: "message", listener: (event: MessageEvent<unknown>) => void): void;
  addEventListener(type: "error", listener: (event: ErrorEvent) => void): void;
  terminate(): void;
}

interface Waiting {
  onPage?: PdfPageProgress;
  resolve: (walk: PdfWalk) => void;
  reject: (error: Error) => void;
}

const startWorker = (): WalkWorker => new Worker(new URL("./walkWorker.ts", import.meta.url), { type: "module" });

/**
 * Walks PDFs (without OCR) in one worker kept between walks, which loads and compiles the PDF library
 * once. Overlapping walks share it. A worker that fails to load or stops fails every walk it holds;
 * the next walk starts a fresh one.
 */
export function pdfWalker(start: () => WalkWorker = startWorker): (bytes: Uint8Array, onPage?: PdfPageProgress) => Promise<PdfWalk> {
  let current: { worker: WalkWorker; waiting: Map<number, Waiting> } | null = null;
  let nextWalk = 1;

  function started() {
    if (current) return current;
    const worker = start();
    // Each worker answers only the walks it was given: a stopped one's late answer is not taken.
    const waiting = new Map<number, Waiting>();
    worker.addEventListener("message", (event: MessageEvent<unknown>) => {
      if (!isWalkMessage<WalkReply>(event.data)) return;
      const reply = event.data;
      const pending = waiting.get(reply.walk);
      if (!pending) return;
      if ("page" in reply) {
        pending.onPage?.(reply.page, reply.pages);
        return;
      }
      waiting.delete(reply.walk);
      if ("result" in reply) pending.resolve(reply.result);
      else pending.reject(failureError(reply.failure));
    });
    worker.addEventListener("error", (event: ErrorEvent) => {
      if (current?.worker === worker) current = null;
      worker.terminate();
      const stopped = new Error(event.message ? `the PDF reader stopped: ${event.message}` : "the PDF reader stopped");
      for (const pending of waiting.values()) pending.reject(stopped);
      waiting.clear();
    });
    current = { worker, waiting };
    return current;
  }

  return (bytes, onPage) =>
    new Promise<PdfWalk>((resolve, reject) => {
      const walk = nextWalk++;
      const { worker, waiting } = started();
      waiting.set(walk, { onPage, resolve, reject });
      // The bytes are copied, not handed over: the caller may still need them (to read scanned pages).
      worker.postMessage({ walk, bytes } satisfies WalkRequest);
    });
}
