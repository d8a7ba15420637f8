import { describe, expect, it } from "vitest";
import { chunkText } from "../sweeps";
import { gatherRailCandidates } from "../rails";
import type { WorkerToPage } from "./protocol";
import { AGREEMENT_SCRIPT, AGREEMENT_TEXT, scriptedModel } from "./scriptedModel";
import { createStripWorkerHandler, estimateCalls } from "./workerHandler";

/**
 * Drives the handler as the page would: answers each "complete-req" from the scripted model
 * (asynchronously, as messages arrive) and resolves with all messages once "done" or "error" came.
 */
function drive(text: unknown, failReq: (reqId: number) => boolean = () => false) {
  const model = scriptedModel(AGREEMENT_SCRIPT);
  const sent: WorkerToPage[] = [];
  let outstanding = 0;
  let maxOutstanding = 0;
  let handle: (data: unknown) => void = () => {};
  const finished = new Promise<WorkerToPage[]>((resolve) => {
    handle = createStripWorkerHandler({
      postMessage(message) {
        sent.push(message);
        if (message.type === "complete-req") {
          outstanding += 1;
          maxOutstanding = Math.max(maxOutstanding, outstanding);
          setTimeout(() => {
            outstanding -= 1;
            if (failReq(message.reqId)) {
              handle({ type: "complete-res", reqId: message.reqId, error: "local model http 503" });
              return;
            }
            model.complete(message.system, message.user, message.opts).then((result) => {
              handle({ type: "complete-res", reqId: message.reqId, result });
            });
          }, 0);
        }
        if (message.type === "done" || message.type === "error") resolve(sent);
      },
    });
  });
  handle({ type: "strip", text });
  return { finished, handle, maxOutstanding: () => maxOutstanding };
}

describe("strip worker messages", () => {
  it("an empty text: plan 8, the four phases, an empty complete table", async () => {
    const sent = await drive("").finished;
    expect(sent).toEqual([
      { type: "plan", estTotal: 8 },
      { type: "phase", phase: "span", calls: 0 },
      { type: "phase", phase: "rails", found: 0, calls: 0 },
      { type: "phase", phase: "residue", found: 0, calls: 0 },
      { type: "phase", phase: "suspicion", found: 0, calls: 0 },
      {
        type: "done",
        doc: "",
        table: [],
        rejected: [],
        complete: true,
        completeBy: { span: true, rails: true, battery: true, residue: true, suspicion: true },
      },
    ]);
  });

  it("a missing text counts as empty", async () => {
    const sent = await drive(undefined).finished;
    expect(sent[0]).toEqual({ type: "plan", estTotal: 8 });
    expect(sent[sent.length - 1]).toMatchObject({ type: "done", doc: "", complete: true });
  });

  it("requests one call at a time, ids from 1, progress at the 1st and every 5th call", async () => {
    const run = drive(AGREEMENT_TEXT);
    const sent = await run.finished;
    expect(run.maxOutstanding()).toBe(1);
    const requests = sent.filter((m) => m.type === "complete-req");
    expect(requests.map((m) => m.reqId)).toEqual(requests.map((_, i) => i + 1));
    const progress = sent.filter((m) => m.type === "progress").map((m) => m.calls);
    const expected = [1, ...Array.from({ length: Math.floor(requests.length / 5) }, (_, i) => (i + 1) * 5)];
    expect(progress).toEqual(expected);
    // Each progress message comes right before the request it counts.
    sent.forEach((m, i) => {
      if (m.type === "progress") expect(sent[i + 1]).toMatchObject({ type: "complete-req", reqId: m.calls });
    });
    expect(requests[0]).toMatchObject({ opts: { maxTokens: 400 } });
    expect(requests.find((r) => r.opts.grammar !== undefined)?.opts).toEqual({
      maxTokens: 6,
      grammar: expect.stringContaining("root ::="),
    });
  });

  it("sends the estimate first and the phases with the calls started so far", async () => {
    const sent = await drive(AGREEMENT_TEXT).finished;
    const estimate =
      chunkText(AGREEMENT_TEXT, 500, 100).length +
      gatherRailCandidates(AGREEMENT_TEXT).candidates.length +
      chunkText(AGREEMENT_TEXT, 900, 100).length +
      8;
    expect(sent[0]).toEqual({ type: "plan", estTotal: estimate });
    expect(estimateCalls(AGREEMENT_TEXT)).toBe(estimate);
    const phases = sent.filter((m) => m.type === "phase");
    expect(phases.map((m) => m.phase)).toEqual(["span", "rails", "residue", "suspicion"]);
    for (const phase of phases) {
      const before = sent.slice(0, sent.indexOf(phase)).filter((m) => m.type === "complete-req").length;
      expect(phase.calls).toBe(before);
    }
    const done = sent[sent.length - 1];
    expect(done).toMatchObject({ type: "done", doc: AGREEMENT_TEXT, complete: true });
  });

  it("a failed call comes back as an error and makes the run incomplete, not failed", async () => {
    const sent = await drive(AGREEMENT_TEXT, (reqId) => reqId === 2).finished;
    const done = sent[sent.length - 1];
    expect(done).toMatchObject({
      type: "done",
      complete: false,
      completeBy: { span: false, rails: true, battery: true, residue: true, suspicion: true },
    });
  });

  it("ignores answers to ids that are not pending, and other messages", async () => {
    const run = drive("Mira Vos met Jon Lee.");
    run.handle({ type: "complete-res", reqId: 99, result: "PERSON: Mira Vos" });
    run.handle({ type: "hello" });
    run.handle(null);
    run.handle("strip");
    const sent = await run.finished;
    expect(sent[sent.length - 1]).toMatchObject({ type: "done", complete: true });
  });

  it("folds the text and returns the folded copy as the document", async () => {
    const sent = await drive("Ｍｉｒａ").finished;
    expect(sent[sent.length - 1]).toMatchObject({ type: "done", doc: "Mira" });
  });

  it("an error before the passes ends with \"error\" and no table", async () => {
    const sent = await drive(42).finished;
    expect(sent).toHaveLength(1);
    expect(sent[0].type).toBe("error");
    expect((sent[0] as { message: string }).message).not.toBe("");
  });
});
