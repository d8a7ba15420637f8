import { describe, expect, it } from "vitest";
import type { CompleteFn } from "../sweeps";
import type { PageToWorker } from "./protocol";
import { runStripWorker, type StripWorkerHandle } from "./runStripWorker";
import { AGREEMENT_SCRIPT, AGREEMENT_TEXT, scriptedModel } from "./scriptedModel";
import { createStripWorkerHandler } from "./workerHandler";

/** A worker in this process: the real message handler behind a MessageChannel, as a module worker would be. */
function inProcessWorker(log: { created: number; terminated: number; posted: PageToWorker[] }): StripWorkerHandle {
  const channel = new MessageChannel();
  const handle = createStripWorkerHandler({ postMessage: (message) => channel.port2.postMessage(message) });
  channel.port2.onmessage = (event) => handle(event.data);
  log.created += 1;
  return {
    post: (message) => {
      log.posted.push(message);
      channel.port1.postMessage(message);
    },
    listen: (onMessage) => {
      channel.port1.onmessage = (event) => onMessage(event.data);
    },
    terminate: () => {
      log.terminated += 1;
      channel.port1.close();
      channel.port2.close();
    },
  };
}

/** A worker that speaks from a script, for the paths a real run cannot easily reach. */
function scriptedWorker(replies: (message: PageToWorker, send: (data: unknown) => void) => void, onTerminate = () => {}) {
  let send: (data: unknown) => void = () => {};
  const handle: StripWorkerHandle = {
    post: (message) => setTimeout(() => replies(message, send), 0),
    listen: (onMessage) => {
      send = onMessage;
    },
    terminate: onTerminate,
  };
  return handle;
}

describe("runStripWorker", () => {
  it("relays model calls, reports progress and converts the result into review rows", async () => {
    const log = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    const model = scriptedModel(AGREEMENT_SCRIPT);
    const progress: Array<[string, number]> = [];
    let clock = 0;
    const rows = await runStripWorker(
      AGREEMENT_TEXT,
      (text, pct) => progress.push([text, pct]),
      model.complete,
      () => inProcessWorker(log),
      () => (clock += 500),
    );
    expect(log).toMatchObject({ created: 1, terminated: 1 });
    expect(log.posted[0]).toEqual({ type: "strip", text: AGREEMENT_TEXT, withModel: true });
    expect(rows.complete).toBe(true);
    expect(rows.doc).toBe(AGREEMENT_TEXT);
    expect(rows.entities[0]).toMatchObject({
      key: "e0",
      text: "Acme Widget Holdings Pte. Ltd",
      tag: "[Company1]",
      cat: "org",
      prov: "one pass",
      status: "confirmed",
    });
    expect(rows.entities.find((e) => e.text === "Company")).toMatchObject({ cat: "term", junk: true, dead: true });
    expect(rows.suspects.length).toBeGreaterThan(0);

    const estimate = Number(/\/(\d+) model looks/.exec(progress[0][0])?.[1]);
    expect(progress[0]).toEqual([`Pass 1 of 3 — reading every chunk for identities · 0/${estimate} model looks`, 0]);
    expect(progress[1][0]).toBe(`Pass 1 of 3 — reading the document for identities · 0/${estimate} model looks`);
    expect(progress.some(([t]) => t.startsWith("Pass 1 of 3 — checking the document’s own defined terms · 4/"))).toBe(true);
    expect(progress.some(([t]) => /^Pass 2 of 3 — re-reading .* · \d+\/\d+ model looks · 20 found · ~\d+/.test(t))).toBe(true);
    expect(progress.some(([t]) => t.startsWith("Pass 3 of 3 — double-checking suspicious leftovers"))).toBe(true);
    expect(progress.slice(0, -1).every(([, pct]) => pct <= 97)).toBe(true);
    expect(progress[progress.length - 1]).toEqual(["Building the entity table…", 99]);
    expect(model.calls.length).toBeGreaterThan(estimate - 8);
  });

  it("a failing completion function makes the run incomplete", async () => {
    const log = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    const failing: CompleteFn = async () => {
      throw new Error("local model unreachable: refused");
    };
    const rows = await runStripWorker("Mira Vos met Jon Lee in Springfield.", () => {}, failing, () => inProcessWorker(log));
    expect(rows.complete).toBe(false);
    expect(rows.completeBy).toEqual({ span: false, rails: false, battery: true, residue: false, suspicion: true });
    expect(log.terminated).toBe(1);
  });

  it("without a model the worker asks nothing and ends with the rows of a run whose calls all fail", async () => {
    const text = "Mira Vos met Jon Lee in Springfield. Call 020 7946 0123 or write to mira@vos.example.";
    const failing: CompleteFn = async () => {
      throw new Error("the model did not run");
    };
    const failedLog = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    const failedRun = await runStripWorker(text, () => {}, failing, () => inProcessWorker(failedLog));
    const log = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    const progress: Array<[string, number]> = [];
    const rows = await runStripWorker(text, (t, p) => progress.push([t, p]), null, () => inProcessWorker(log));
    expect(failedLog.posted.some((m) => m.type === "complete-res")).toBe(true);
    expect(log.posted).toEqual([{ type: "strip", text, withModel: false }]);
    expect(rows).toEqual(failedRun);
    expect(rows.entities.map((e) => e.text)).toEqual(expect.arrayContaining(["020 7946 0123", "mira@vos.example"]));
    const looks = progress.filter(([t]) => t.includes("model looks"));
    expect(looks.length).toBeGreaterThan(0);
    expect(looks.every(([t]) => t.includes(" · 0 model looks"))).toBe(true);
    expect(log.terminated).toBe(1);
  });

  it("an empty text ends empty and complete", async () => {
    const log = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    const progress: Array<[string, number]> = [];
    const rows = await runStripWorker("", (t, p) => progress.push([t, p]), scriptedModel(AGREEMENT_SCRIPT).complete, () =>
      inProcessWorker(log),
    );
    expect(rows).toEqual({
      doc: "",
      entities: [],
      suspects: [],
      complete: true,
      completeBy: { span: true, rails: true, battery: true, residue: true, suspicion: true },
    });
    expect(progress[0]).toEqual(["Pass 1 of 3 — reading every chunk for identities · 0/8 model looks", 0]);
  });

  it("relays the completion's answer or its failure message under the request's id", async () => {
    const answers: unknown[] = [];
    let terminated = 0;
    const worker = scriptedWorker(
      (message, send) => {
        if (message.type === "strip") {
          send({ type: "complete-req", reqId: 1, system: "S", user: "U1", opts: { maxTokens: 6, grammar: "G" } });
          send({ type: "complete-req", reqId: 2, system: "S", user: "U2", opts: {} });
        } else {
          answers.push(message);
          if (answers.length === 2) {
            send({ type: "phase", phase: "mystery", found: 3, calls: 2 });
            send({ type: "done", doc: "d", table: [], complete: true, completeBy: { span: true } });
          }
        }
      },
      () => (terminated += 1),
    );
    const seen: Array<{ system: string; user: string; opts: object }> = [];
    const complete: CompleteFn = async (system, user, opts) => {
      seen.push({ system, user, opts });
      if (user === "U2") throw new Error("local model http 503");
      return "person";
    };
    const progress: string[] = [];
    const rows = await runStripWorker("x", (t) => progress.push(t), complete, () => worker);
    expect(seen).toEqual([
      { system: "S", user: "U1", opts: { maxTokens: 6, grammar: "G" } },
      { system: "S", user: "U2", opts: {} },
    ]);
    expect(answers).toEqual([
      { type: "complete-res", reqId: 1, result: "person" },
      { type: "complete-res", reqId: 2, error: "local model http 503" },
    ]);
    // An unknown phase keeps the label but takes its counts.
    expect(progress[0]).toBe("Pass 1 of 3 — reading every chunk for identities · 2 model looks · 3 found");
    expect(rows).toMatchObject({ doc: "d", entities: [], suspects: [], complete: true });
    expect(terminated).toBe(1);
  });

  it.each([
    ["the run's error", { type: "error", message: "battery exploded" }, "battery exploded"],
    ["the worker's own failure", "crash", "script failed to load"],
    ["a worker failure without a message", "crash-silent", "strip worker failed"],
  ])("fails with %s and ends the worker", async (_name, reply, message) => {
    let terminated = 0;
    let fail: (message?: string) => void = () => {};
    const worker: StripWorkerHandle = {
      post: () =>
        setTimeout(() => {
          if (reply === "crash") fail("script failed to load");
          else if (reply === "crash-silent") fail(undefined);
          else send(reply);
        }, 0),
      listen: (onMessage, onError) => {
        send = onMessage;
        fail = onError;
      },
      terminate: () => (terminated += 1),
    };
    let send: (data: unknown) => void = () => {};
    await expect(runStripWorker("x", () => {}, async () => "", () => worker)).rejects.toThrow(message);
    expect(terminated).toBe(1);
  });

  it("fails when the worker cannot be created", async () => {
    await expect(
      runStripWorker("x", () => {}, async () => "", () => {
        throw new Error("Worker is not defined");
      }),
    ).rejects.toThrow("Worker is not defined");
  });

  it("an error raised in a real run reaches the caller", async () => {
    const log = { created: 0, terminated: 0, posted: [] as PageToWorker[] };
    await expect(
      runStripWorker(42 as unknown as string, () => {}, async () => "", () => inProcessWorker(log)),
    ).rejects.toThrow();
    expect(log.terminated).toBe(1);
  });
});
