// A whole strip run against the engine stand-in, started the way the host starts the engine, with the
// developer-preview completion posting every model question to it over HTTP.
import { type ChildProcess, spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { completeDirect } from "../engine/directEngine";
import { ENGINE_HOST, ENGINE_PORT } from "../engine/engineTypes";
import type { ReviewRows } from "../../strip/table";
import { runStripWorker, type StripWorkerHandle } from "../../strip/pipeline/runStripWorker";
import { AGREEMENT_TEXT } from "../../strip/pipeline/scriptedModel";
import { createStripWorkerHandler, estimateCalls } from "../../strip/pipeline/workerHandler";

const STAND_IN = resolve(fileURLToPath(import.meta.url), "../../../../../../tools/fake-engine/fake-llama-server");
const ENGINE_ORIGIN = `http://${ENGINE_HOST}:${ENGINE_PORT}`;
const MODEL_FILE = "gemma-4-E2B_q4_0-it.gguf";

/** The engine's start arguments, as the host passes them. */
const engineArguments = (model: string) => [
  "--model", model,
  "--port", String(ENGINE_PORT),
  "--host", ENGINE_HOST,
  "--ctx-size", "8192",
  "--parallel", "1",
  "--jinja",
  "--chat-template-kwargs", '{"enable_thinking":false}',
  "--device", "none",
  "--n-gpu-layers", "0",
  "--fit", "off",
];

// The same answers as the scripted model of the agreement: the sweeps list every span they might see
// (the pipeline keeps those the chunk holds), and the classification names the few terms that matter.
const SCENARIO = {
  default: "generic",
  replies: [
    { match: 'Term: "Company"', reply: "company" },
    { match: 'Term: "Priya Raman"', reply: "person" },
    { match: 'Term: "Harbour Lane Capital"', reply: "company" },
    { match: 'Term: "Acme Widget Holdings"', reply: "company" },
    { match: 'Term: "Singapore"', reply: "place" },
    { match: 'Term: "Springfield"', reply: "place" },
    { match: 'Term: "Tanaka"', reply: "person" },
    {
      match: "TEXT CHUNK:\n",
      reply: [
        "COMPANY: Acme Widget Holdings Pte. Ltd.",
        "PERSON: Mira Vos",
        "PERSON: Jon Lee",
        "COMPANY: Harbour Lane Capital",
        "EMAIL: mira.vos@example.org",
        "PERSON: Ghost Writer",
      ].join("\n"),
    },
    { match: "DOCUMENT (already partially masked):\n", reply: "ID: 99812-ACC\nID: 201912345K\nPERSON: [Person1]" },
  ],
};

/** Fails at once, with the reason, when something already listens on the engine's port. */
function ensurePortFree(): Promise<void> {
  return new Promise((settle, fail) => {
    const probe = createServer();
    probe.once("error", (error: NodeJS.ErrnoException) =>
      fail(
        new Error(
          error.code === "EADDRINUSE"
            ? `${ENGINE_HOST}:${ENGINE_PORT} is already taken — stop the engine or stand-in that holds it, then run this test again`
            : `cannot check ${ENGINE_HOST}:${ENGINE_PORT}: ${error.message}`,
        ),
      ),
    );
    probe.listen(ENGINE_PORT, ENGINE_HOST, () => probe.close(() => settle()));
  });
}

interface StandIn {
  child: ChildProcess;
  folder: string;
  stop(): Promise<void>;
}

/** Starts the stand-in with a fake model file and the scenario, and waits until /health answers 200. */
async function startStandIn(env: Record<string, string> = {}): Promise<StandIn> {
  await ensurePortFree();
  const folder = mkdtempSync(join(tmpdir(), "strip-engine-"));
  const model = join(folder, MODEL_FILE);
  writeFileSync(model, "not a real model");
  const scenario = join(folder, "scenario.json");
  writeFileSync(scenario, JSON.stringify(SCENARIO));

  const child = spawn(STAND_IN, engineArguments(model), {
    env: { ...process.env, VELMO_FAKE_SCENARIO: scenario, ...env },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let stderr = "";
  child.stderr!.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = new Promise<number | null>((settle) => child.once("exit", (code) => settle(code)));
  const spawnFailed = new Promise<Error>((settle) => child.once("error", settle));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      child.kill("SIGKILL");
      await exited;
    }
    rmSync(folder, { recursive: true, force: true });
  };

  const deadline = Date.now() + 15_000;
  for (;;) {
    const early = await Promise.race([
      exited.then((code) => `the stand-in exited with status ${code}: ${stderr.trim() || "(no message)"}`),
      spawnFailed.then((error) => `the stand-in could not be started: ${error.message}`),
      health().then((healthy) => (healthy ? "healthy" : null)),
    ]);
    if (early === "healthy") return { child, folder, stop };
    if (early !== null) {
      await stop();
      throw new Error(early);
    }
    if (Date.now() > deadline) {
      await stop();
      throw new Error(`the stand-in did not answer ${ENGINE_ORIGIN}/health within 15 s`);
    }
    await new Promise((settle) => setTimeout(settle, 50));
  }
}

async function health(): Promise<boolean> {
  try {
    return (await fetch(`${ENGINE_ORIGIN}/health`)).status === 200;
  } catch {
    return false;
  }
}

/** The strip worker's own message handler behind a message channel, as a module worker runs it. */
function inProcessWorker(): StripWorkerHandle {
  const channel = new MessageChannel();
  const handle = createStripWorkerHandler({ postMessage: (message) => channel.port2.postMessage(message) });
  channel.port2.onmessage = (event) => handle(event.data);
  return {
    post: (message) => channel.port1.postMessage(message),
    listen: (onMessage) => {
      channel.port1.onmessage = (event) => onMessage(event.data);
    },
    terminate: () => {
      channel.port1.close();
      channel.port2.close();
    },
  };
}

interface Run {
  rows: ReviewRows;
  progress: [text: string, percent: number][];
}

async function stripAgainstEngine(): Promise<Run> {
  const progress: Run["progress"] = [];
  const rows = await runStripWorker(AGREEMENT_TEXT, (text, percent) => progress.push([text, percent]), completeDirect, inProcessWorker);
  return { rows, progress };
}

const LABELS = {
  start: "Pass 1 of 3 — reading every chunk for identities",
  span: "Pass 1 of 3 — reading the document for identities",
  rails: "Pass 1 of 3 — checking the document’s own defined terms",
  residue: "Pass 2 of 3 — re-reading the redacted copy for anything left behind",
  suspicion: "Pass 3 of 3 — double-checking suspicious leftovers",
};
// Wide-sweep chunks, rail candidates and residue chunks of the agreement, plus 8 for the scorer: the
// rails' candidates change as they are tuned, so the count is the worker's own estimate of the text.
const ESTIMATE = estimateCalls(AGREEMENT_TEXT);

const labelOf = (text: string) => text.split(" · ")[0];
const callsOf = (text: string) => Number(/ · (\d+)\/\d+ model looks/.exec(text)?.[1]);

/** The reports arrive as plan, then each pass in turn with its calls counting up, then the table. */
function expectReportsInOrder(progress: Run["progress"]): void {
  expect(progress[0]).toEqual([`${LABELS.start} · 0/${ESTIMATE} model looks`, 0]);
  expect(progress[1]).toEqual([`${LABELS.span} · 0/${ESTIMATE} model looks`, 0]);
  expect(progress.at(-1)).toEqual(["Building the entity table…", 99]);

  const body = progress.slice(0, -1);
  const labels = body.map(([text]) => labelOf(text)).filter((label, i, all) => label !== all[i - 1]);
  expect(labels).toEqual([LABELS.start, LABELS.span, LABELS.rails, LABELS.residue, LABELS.suspicion]);
  const calls = body.map(([text]) => callsOf(text));
  expect(calls.every((n, i) => Number.isInteger(n) && (i === 0 || n >= calls[i - 1]))).toBe(true);
  // "progress" comes on the 1st call and every 5th, so those counts are all seen.
  for (const n of [1, 5, 10, 15, 20]) expect(calls).toContain(n);
  expect(body.every(([, percent]) => percent >= 0 && percent <= 97)).toBe(true);
}

/** The rows only a model answer can give: the wide sweep, the classified rail terms and the residue sweep. */
const MODEL_SOURCES = new Set(["span", "rail:classify", "engineB:residue"]);
const modelRows = (rows: ReviewRows) =>
  rows.entities.filter((row) => MODEL_SOURCES.has(row.src ?? "")).map((row) => [row.text, row.tag, row.cat, row.src]);

describe("runStripWorker against the engine stand-in", () => {
  describe("an engine that answers", () => {
    let engine: StandIn | undefined;
    beforeAll(async () => {
      engine = await startStandIn();
    }, 30_000);
    afterAll(async () => {
      await engine?.stop();
    });

    it("reports plan, passes, progress and done in order, and tables what the engine found", async () => {
      const { rows, progress } = await stripAgainstEngine();
      expectReportsInOrder(progress);

      expect(rows.doc).toBe(AGREEMENT_TEXT);
      expect(rows.complete).toBe(true);
      expect(rows.completeBy).toEqual({ span: true, rails: true, battery: true, residue: true, suspicion: true });
      expect(modelRows(rows)).toEqual([
        ["Acme Widget Holdings Pte. Ltd", "[Company1]", "org", "span"],
        ["Mira Vos", "[Person1]", "person", "span"],
        ["Jon Lee", "[Person2]", "person", "span"],
        ["Harbour Lane Capital", "[Company2]", "org", "span"],
        ["mira.vos@example.org", "[Email1]", "contact", "span"],
        ["Company", "[Company3]", "term", "rail:classify"],
        ["Acme Widget Holdings", "[Company4]", "org", "rail:classify"],
        ["Priya Raman", "[Person3]", "person", "rail:classify"],
        ["99812-ACC", "[Id3]", "id", "engineB:residue"],
      ]);
      // Listed by the sweep but absent from the text: never tabled.
      expect(rows.entities.some((row) => row.text === "Ghost Writer")).toBe(false);
    });
  });

  describe("an engine whose every answer is an HTTP 500", () => {
    let engine: StandIn | undefined;
    beforeAll(async () => {
      engine = await startStandIn({ VELMO_FAKE_FAULT: "status:500" });
    }, 30_000);
    afterAll(async () => {
      await engine?.stop();
    });

    it("finishes the run, marks every model pass incomplete and keeps what the rules found", async () => {
      const { rows, progress } = await stripAgainstEngine();
      expectReportsInOrder(progress);

      expect(rows.complete).toBe(false);
      expect(rows.completeBy).toEqual({ span: false, rails: false, battery: true, residue: false, suspicion: false });
      expect(modelRows(rows)).toEqual([]);
      const texts = rows.entities.map((row) => row.text);
      // The rails' own finders and the structural battery need no model.
      expect(texts).toEqual(expect.arrayContaining(["12 Harbour Street, Springfield", "+65 6123 4567", "201912345K", "/s/ Mira Vos"]));
    });
  });
});
