import { describe, expect, it } from "vitest";
import { PdfPasswordRequired } from "./passwordRequired";
import type { WalkReply, WalkRequest } from "./walkMessages";
import { pdfWalker, type WalkWorker } from "./walkPdfInWorker";
import type { PdfWalk } from "../walkTypes";

/** A stand-in for the walk worker: it keeps what it is sent and answers when the test says so. */
class StandInWorker implements WalkWorker {
  sent: WalkRequest[] = [];
  terminated = false;
  private listeners = new Map<string, ((event: never) => void)[]>();

  postMessage(message: WalkRequest): void {
    this.sent.push(message);
  }
  addEventListener(type: string, listener: (event: never) => void): void {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }
  terminate(): void {
    this.terminated = true;
  }
  emit(type: "message" | "error", event: object): void {
    for (const listener of this.listeners.get(type) ?? []) listener(event as never);
  }
  reply(data: WalkReply | object): void {
    this.emit("message", { data });
  }
}

function walkOf(text: string): PdfWalk {
  return {
    pages: [{ page: 1, status: "ok", words: 1, text }],
    metaFinds: [],
    annotations: [],
    attachments: [],
    warnings: [],
    complete: true,
    summary: "1 pages · 1 extracted · 0 refused",
  };
}

const settle = (walk: Promise<PdfWalk>) =>
  walk.then(
    (value) => ({ text: value.pages[0].text }),
    (error: Error) => ({ error }),
  );

function walkerWithStandIns() {
  const started: StandInWorker[] = [];
  const walk = pdfWalker(() => {
    const worker = new StandInWorker();
    started.push(worker);
    return worker;
  });
  return { walk, started };
}

describe("walking PDFs in the walk worker", () => {
  it("starts one worker for many walks and gives each walk its own answer, whatever the order", async () => {
    const { walk, started } = walkerWithStandIns();
    const first = settle(walk(new Uint8Array([1])));
    const second = settle(walk(new Uint8Array([2])));
    expect(started).toHaveLength(1);
    const [worker] = started;
    expect(worker.sent.map((request) => [...request.bytes])).toEqual([[1], [2]]);
    // The PDF library talks on the same port; its messages are not answers.
    worker.reply({ sourceName: "worker", targetName: "main", action: "ready" });
    worker.reply({ walk: worker.sent[1].walk, result: walkOf("second") });
    worker.reply({ walk: worker.sent[0].walk, result: walkOf("first") });
    expect(await first).toEqual({ text: "first" });
    expect(await second).toEqual({ text: "second" });
  });

  it("brings a failure back as the error the callers know", async () => {
    const { walk, started } = walkerWithStandIns();
    const locked = settle(walk(new Uint8Array([1])));
    const broken = settle(walk(new Uint8Array([2])));
    const [worker] = started;
    worker.reply({ walk: worker.sent[0].walk, failure: { name: "PdfPasswordRequired", message: "the PDF needs a password to open" } });
    worker.reply({ walk: worker.sent[1].walk, failure: { name: "InvalidPDFException", message: "Invalid PDF structure." } });
    const lockedError = (await locked) as { error: Error };
    expect(lockedError.error).toBeInstanceOf(PdfPasswordRequired);
    const brokenError = (await broken) as { error: Error };
    expect([brokenError.error.name, brokenError.error.message]).toEqual(["InvalidPDFException", "Invalid PDF structure."]);
  });

  it("fails every walk a stopped worker held, and starts a fresh worker for the next", async () => {
    const { walk, started } = walkerWithStandIns();
    const held = [settle(walk(new Uint8Array([1]))), settle(walk(new Uint8Array([2])))];
    started[0].emit("error", { message: "SyntaxError: Unexpected token" });
    for (const outcome of await Promise.all(held)) {
      expect((outcome as { error: Error }).error.message).toBe("the PDF reader stopped: SyntaxError: Unexpected token");
    }
    expect(started[0].terminated).toBe(true);

    const next = settle(walk(new Uint8Array([3])));
    expect(started).toHaveLength(2);
    // A late answer of the stopped worker is not taken for the new walk's.
    started[0].reply({ walk: started[1].sent[0].walk, result: walkOf("stale") });
    started[1].reply({ walk: started[1].sent[0].walk, result: walkOf("fresh") });
    expect(await next).toEqual({ text: "fresh" });
  });
});
