import { describe, expect, it } from "vitest";
import { digestPieces, failureLine, NOTHING_COPIED, progressView, runModelImport, type ImportDeps, type ImportView } from "./modelImport";

/** A host whose import waits until the test settles it, with a hand-driven poll timer. */
function fakeHost(chosen: unknown) {
  const calls: string[] = [];
  let tick: (() => void) | null = null;
  let settle!: { resolve(v: unknown): void; reject(e: unknown): void };
  let progress: unknown = { phase: "idle", done: 0, total: 0 };
  const deps: ImportDeps = {
    choose: async () => {
      calls.push("choose");
      return chosen;
    },
    importModel: (path) => {
      calls.push(`import ${path}`);
      return new Promise((resolve, reject) => (settle = { resolve, reject }));
    },
    progress: async () => progress,
    every: (_ms, fn) => {
      tick = fn;
      return () => {
        calls.push("stop polling");
        tick = null;
      };
    },
    startEngine: () => calls.push("start engine"),
  };
  return {
    deps,
    calls,
    async poll(answer: unknown) {
      progress = answer;
      tick?.();
      await new Promise((r) => setTimeout(r, 0));
    },
    get polling() {
      return tick !== null;
    },
    settle: () => settle,
  };
}

describe("runModelImport", () => {
  it("shows the hash and the copy as they go, then starts the engine on the model in place", async () => {
    const host = fakeHost("/home/ada/Downloads/gemma.gguf");
    const views: ImportView[] = [];
    const run = runModelImport(host.deps, (v) => views.push(v));
    await new Promise((r) => setTimeout(r, 0));
    await host.poll({ phase: "hashing", done: 1_500_000_000, total: 3_000_000_000 });
    await host.poll({ phase: "copying", done: 750, total: 1000 });
    host.settle().resolve({ path: "/home/ada/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf", linked: false });
    const last = await run;
    // A progress answer that arrives after the outcome changes nothing.
    await host.poll({ phase: "copying", done: 999, total: 1000 });
    expect(views).toEqual([
      { step: "choosing" },
      { step: "hashing", percent: 0 },
      { step: "hashing", percent: 50 },
      { step: "copying", percent: 75 },
      { step: "done", path: "/home/ada/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf" },
    ]);
    expect(last.step).toBe("done");
    expect(host.calls).toEqual(["choose", "import /home/ada/Downloads/gemma.gguf", "stop polling", "start engine"]);
  });

  const leftCopy = "/home/ada/.local/share/Velmora Redact/models/.gemma-4-E2B_q4_0-it.gguf.part-0a1b";
  it.each([
    [
      "a file that is not the pinned model",
      { kind: "mismatch", message: "this file is not the pinned model — refusing to load it. Expected sha256 AB, found CD. Delete it and download the pinned weights again." },
      {},
    ],
    [
      "a disk too small for the copy",
      { kind: "space", message: "not enough free space in /home/ada/.local/share/Velmora Redact/models: the model needs 3.2 GB, with 1.0 GB free" },
      {},
    ],
    [
      "a copy the disk stopped part way",
      { kind: "copy", message: `the copy stopped part way (write ${leftCopy}: No space left on device) — the partial copy was removed` },
      {},
    ],
    [
      "a copy whose partial file could not be removed",
      { kind: "copy", message: "rename …: Is a directory", leftBehind: leftCopy },
      { leftBehind: leftCopy },
    ],
    ["a left-behind field that is not a path", { kind: "copy", message: "rename …: Is a directory", leftBehind: null }, {}],
  ])("after %s, shows the host's own words and starts no engine", async (_, failure, facts) => {
    const host = fakeHost("/home/ada/Downloads/gemma.gguf");
    const views: ImportView[] = [];
    const run = runModelImport(host.deps, (v) => views.push(v));
    await new Promise((r) => setTimeout(r, 0));
    await host.poll({ phase: "copying", done: 10, total: 100 });
    host.settle().reject(failure);
    const shown = { step: "failed", message: failure.message, ...facts };
    expect(await run).toStrictEqual(shown);
    expect(views.at(-1)).toStrictEqual(shown);
    expect(host.calls).not.toContain("start engine");
    expect(host.polling).toBe(false);
  });

  it.each([
    ["a cancelled dialog", null],
    ["an empty answer", ""],
  ])("after %s, returns to the button without asking the host to import", async (_, chosen) => {
    const host = fakeHost(chosen);
    const views: ImportView[] = [];
    expect(await runModelImport(host.deps, (v) => views.push(v))).toEqual({ step: "idle" });
    expect(host.calls).toEqual(["choose"]);
  });

  it("words a bridge failure of the dialog as a failure, not a crash", async () => {
    const host = fakeHost(null);
    host.deps.choose = () => Promise.reject("bridge: not running inside the host");
    expect(await runModelImport(host.deps, () => {})).toEqual({ step: "failed", message: "bridge: not running inside the host" });
  });
});

describe("progressView", () => {
  it.each([
    [{ phase: "hashing", done: 0, total: 0 }, { step: "hashing", percent: 0 }],
    [{ phase: "hashing", done: 2_999_999_999, total: 3_000_000_000 }, { step: "hashing", percent: 99 }],
    [{ phase: "copying", done: 10, total: 10 }, { step: "copying", percent: 100 }],
    [{ phase: "idle", done: 0, total: 0 }, null],
    [null, null],
  ])("%j → %j", (answer, view) => {
    expect(progressView(answer)).toEqual(view);
  });
});

describe("failureLine", () => {
  it.each([
    ["a sentence already ended", "Delete it and download the pinned weights again.", "Delete it and download the pinned weights again."],
    ["words without a full stop", "not enough free space in /m: the model needs 3.2 GB, with 1.0 GB free", "not enough free space in /m: the model needs 3.2 GB, with 1.0 GB free."],
    ["a trailing parenthesis", "refusing to load it (read: Input/output error)", "refusing to load it (read: Input/output error)"],
  ])("%s", (_, message, sentence) => {
    expect(failureLine({ message })).toBe(`✗ ${sentence} ${NOTHING_COPIED}`);
  });

  // Whether anything stays in the models folder is the host's field, never read from its words.
  const stopped = "the copy stopped part way (write: No space left on device)";
  it.each([
    ["a file named as left behind", `${stopped} — the partial copy /m/.gemma.part could not be removed: Permission denied`, "/m/.gemma.part", false],
    ["a file left behind under words that do not say so", "rename /m/gemma.gguf: Is a directory", "/m/.gemma.part", false],
    ["words about a partial copy without the field", `${stopped} — the partial copy /m/.gemma.part could not be removed: Permission denied`, undefined, true],
    ["a removed partial copy", `${stopped} — the partial copy was removed`, undefined, true],
  ])("%s", (_, message, leftBehind, nothingCopied) => {
    const line = failureLine(leftBehind === undefined ? { message } : { message, leftBehind });
    expect(line).toBe(nothingCopied ? `✗ ${message}. ${NOTHING_COPIED}` : `✗ ${message}.`);
  });
});

describe("digestPieces", () => {
  const pin = "AB".repeat(32);
  const found = "0F".repeat(32);
  it("sets each digest apart with the punctuation after it, and keeps every character", () => {
    const line = `✗ this file is not the pinned model — refusing to load it. Expected sha256 ${pin}, found ${found}. Delete it.`;
    const pieces = digestPieces(line);
    expect(pieces).toEqual([
      { text: "✗ this file is not the pinned model — refusing to load it. Expected sha256 ", digest: false },
      { text: `${pin},`, digest: true },
      { text: " found ", digest: false },
      { text: `${found}.`, digest: true },
      { text: " Delete it.", digest: false },
    ]);
    expect(pieces.map((p) => p.text).join("")).toBe(line);
  });

  it.each([
    ["no digest", "not enough free space in /m: the model needs 3.2 GB, with 1.0 GB free."],
    ["hexadecimal too short to be a digest", `found ${"A".repeat(63)} only`],
    ["lower-case hexadecimal", `found ${"ab".repeat(32)}`],
  ])("leaves a line with %s whole", (_, line) => {
    expect(digestPieces(line)).toEqual([{ text: line, digest: false }]);
  });
});
