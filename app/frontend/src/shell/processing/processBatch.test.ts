import { describe, expect, it } from "vitest";
import type { IntakeFile } from "../../intake/readDocument";
import type { EntityRecord, ReviewRows } from "../../strip/table";
import type { EngineReady } from "../engine/engineTypes";
import { shellReducer, INITIAL_STATE, type ShellState } from "../state/shellState";
import type { ShellRecord } from "../state/records";
import type { ToastAction } from "../state/toastModel";
import { batchLines } from "./batchProgress";
import { makePlaceholder, placeholderId, processBatch, type LoopDeps } from "./processBatch";

const file = (name: string, text = `${name} text`): IntakeFile & { text: string } => ({
  name,
  size: text.length,
  text,
  arrayBuffer: async () => new TextEncoder().encode(text).buffer as ArrayBuffer,
});

const entity = (n: number, text: string): EntityRecord => ({
  key: `e${n}`,
  text,
  tag: `[Person${n}]`,
  cat: "person",
  prov: "one pass",
  occ: 1,
  status: "pending",
});

const OK: EngineReady = { ok: true, adopted: true, model: { state: "unchecked" } };

/** A shell world: a real reducer, scripted intake and pipeline, and a log of what happened when. */
function world(overrides: Partial<LoopDeps> = {}) {
  let state: ShellState = INITIAL_STATE;
  const log: string[] = [];
  const toasts: string[] = [];
  const actions: ToastAction[] = [];
  let nextId = 0;
  const deps: LoopDeps = {
    readDocument: async (f) => {
      log.push(`read ${f.name}`);
      const text = (f as ReturnType<typeof file>).text;
      if (f.name.endsWith(".xls")) return { id: String(++nextId), name: f.name, badge: "XLS", state: "held", statusLabel: "Held", reason: "Held — spreadsheet" };
      return { id: String(++nextId), name: f.name, badge: "TXT", state: "ready", statusLabel: "Read", text };
    },
    loadProtectedTerms: () => ["Acme Ltd", "Project Kite"],
    ensureEngine: async () => OK,
    runStrip: async (text, onProgress, withModel) => {
      log.push(`strip ${text}${withModel ? "" : " (rules only)"}`);
      onProgress("Pass 1 of 3 — reading the document for identities · 1 model looks", 40);
      return { doc: text, entities: [entity(1, "Ann Lee")], suspects: [], complete: true, completeBy: { span: true } };
    },
    append: (record) => (state = shellReducer(state, { type: "append", record })),
    replace: (id, record) => (state = shellReducer(state, { type: "replace", id, record })),
    patch: (id, patch) => (state = shellReducer(state, { type: "patch", id, patch })),
    progress: (id, patch) => {
      if (patch.stripPct !== undefined) log.push(`progress ${patch.stripPct}`);
      state = shellReducer(state, { type: "patch", id, patch });
    },
    isQueued: (id) => state.queue.some((r) => r.id === id),
    queued: () => state.queue,
    toast: (m, action) => {
      toasts.push(m);
      if (action) actions.push(action);
    },
    locale: "en-GB",
    ...overrides,
  };
  return { deps, log, toasts, actions, queue: () => state.queue, remove: (id: string) => (state = shellReducer(state, { type: "remove", id })) };
}

describe("processBatch", () => {
  it("reads the whole batch before stripping, then strips one after another in order", async () => {
    const w = world();
    await processBatch([file("a.txt"), file("b.xls"), file("c.txt")], w.deps);
    expect(w.log).toEqual(["read a.txt", "read b.xls", "read c.txt", "strip a.txt text", "progress 40", "strip c.txt text", "progress 40"]);
    expect(w.queue().map((r) => [r.name, r.state, r.statusLabel])).toEqual([
      ["a.txt", "ready", "Redacted — 1 entities found"],
      ["b.xls", "held", "Held"],
      ["c.txt", "ready", "Redacted — 1 entities found"],
    ]);
    expect(w.toasts).toEqual(["a.txt redacted — 1 entities ready for your review", "c.txt redacted — 1 entities ready for your review"]);
  });

  it("shows a reading placeholder until intake answers", async () => {
    let answer!: (r: ShellRecord) => void;
    const w = world({ readDocument: () => new Promise((resolve) => (answer = resolve)) });
    const run = processBatch([file("memo.pdf")], w.deps);
    await Promise.resolve();
    expect(w.queue()).toMatchObject([{ name: "memo.pdf", badge: "PDF", state: "reading", statusLabel: "Reading…", sizeLabel: "" }]);
    expect(w.queue()[0].id).toMatch(/^p\d+$/);
    answer({ id: "41", name: "memo.pdf", badge: "PDF", state: "held", statusLabel: "Held", reason: "Held — no readable text" });
    await run;
    expect(w.queue().map((r) => r.id)).toEqual(["41"]);
  });

  it("a record removed while it is read stays gone and is never stripped", async () => {
    let answer!: (r: ShellRecord) => void;
    const w = world({ readDocument: () => new Promise((resolve) => (answer = resolve)) });
    const run = processBatch([file("gone.txt")], w.deps);
    await Promise.resolve();
    w.remove(w.queue()[0].id);
    answer({ id: "5", name: "gone.txt", badge: "TXT", state: "ready", statusLabel: "Read", text: "Ann Lee" });
    await run;
    expect(w.queue()).toEqual([]);
    expect(w.log.filter((l) => l.startsWith("strip"))).toEqual([]);
  });

  // Regression: a row the text does not hold was counted among the entities found.
  it("counts only the rows the text holds as found", async () => {
    const w = world({
      runStrip: async (text) => ({
        doc: text,
        entities: [entity(1, "Ann Lee"), { ...entity(2, "Calder & Finch Co"), occ: 0 }],
        suspects: [],
        complete: true,
        completeBy: { span: true },
      }),
    });
    await processBatch([file("a.txt")], w.deps);
    expect(w.queue()[0].statusLabel).toBe("Redacted — 1 entities found");
    expect(w.toasts).toEqual(["a.txt redacted — 1 entities ready for your review"]);
  });

  it("a throwing intake gives an error row and the batch goes on", async () => {
    const w = world();
    const read = w.deps.readDocument;
    w.deps.readDocument = async (f) => {
      if (f.name === "bad.docx") throw new Error("zip bomb");
      return read(f);
    };
    await processBatch([file("bad.docx"), file("ok.txt")], w.deps);
    expect(w.queue()[0]).toMatchObject({ state: "error", statusLabel: "Held", reason: "Couldn’t read this file: zip bomb", badge: "DOCX" });
    expect(w.queue()[1].statusLabel).toBe("Redacted — 1 entities found");
  });

  it.each([
    ["unreachable", "Redacted without the model — 3 entities found by the fixed rules (engine offline)", "engine offline"],
    ["refused", "Redacted without the model — 3 entities found by the fixed rules (model refused (hash mismatch))", "model refused (hash mismatch)"],
    ["nobinary", "Redacted without the model — 3 entities found by the fixed rules (no engine installed)", "no engine installed"],
  ] as const)("without an engine (%s) the fixed rules run and protected terms merge; the run is rules-only, not incomplete", async (kind, label, why) => {
    const w = world({ ensureEngine: async () => ({ ok: false, error: { kind, error: "x" } }) as EngineReady });
    await processBatch([file("n.txt", "Acme Ltd hired Ann Lee for Project Kite.")], w.deps);
    const [record] = w.queue();
    expect(record).toMatchObject({ state: "ready", statusLabel: label, rulesOnly: why });
    expect(record.engineComplete).toBeUndefined();
    expect(record.completeBy).toBeUndefined();
    expect(record.entities?.map((e) => e.tag)).toEqual(["[Person1]", "[Protected2]", "[Protected3]"]);
    expect(w.log).toContain("strip Acme Ltd hired Ann Lee for Project Kite. (rules only)");
    // The model's look counts mean nothing here: the row says what is running instead.
    expect(w.queue()[0].statusLabel).not.toContain("model looks");
  });

  it("without an engine a failing rules run keeps the protected rows and says why", async () => {
    const w = world({
      ensureEngine: async () => ({ ok: false, error: { kind: "nobinary", error: "x" } }) as EngineReady,
      runStrip: () => Promise.reject(new Error("worker crashed")),
    });
    await processBatch([file("n.txt", "Acme Ltd hired Ann for Project Kite.")], w.deps);
    const [record] = w.queue();
    expect(record).toMatchObject({
      state: "ready",
      statusLabel: "Read — no engine installed; 2 protected terms marked, select text to redact more",
      warnings: ["Engine: worker crashed"],
    });
    expect(record.rulesOnly).toBeUndefined();
    expect(record.entities?.map((e) => e.tag)).toEqual(["[Protected1]", "[Protected2]"]);
  });

  it("a failing strip keeps the protected rows and adds the engine warning", async () => {
    const w = world({
      readDocument: async (f) => ({ id: "1", name: f.name, badge: "TXT", state: "ready", statusLabel: "Read", text: "Acme Ltd", warnings: ["w1"] }),
      runStrip: () => Promise.reject(new Error("worker crashed")),
    });
    await processBatch([file("x.txt")], w.deps);
    expect(w.queue()[0]).toMatchObject({
      state: "ready",
      statusLabel: "Read — engine error; select text to redact manually",
      warnings: ["w1", "Engine: worker crashed"],
    });
    expect(w.queue()[0].entities?.map((e) => e.text)).toEqual(["Acme Ltd"]);
    expect(w.toasts).toEqual([]);
  });

  it("an incomplete run is labelled, stored and not toasted; protected terms merge on the new text", async () => {
    const rows: ReviewRows = { doc: "Ann Lee of Acme Ltd", entities: [entity(1, "Ann Lee")], suspects: [], complete: false, completeBy: { span: false } };
    const w = world({ runStrip: async () => rows });
    await processBatch([file("i.txt", "Ann Lee of Acme Ltd")], w.deps);
    expect(w.queue()[0]).toMatchObject({
      statusLabel: "Redacted — INCOMPLETE: a model step failed; export is held",
      engineComplete: false,
      completeBy: { span: false },
      engineAdopted: true,
      modelVerdict: { state: "unchecked" },
    });
    expect(w.queue()[0].entities?.map((e) => e.text)).toEqual(["Ann Lee", "Acme Ltd"]);
    expect(w.toasts).toEqual([]);
  });

  it("two batches run side by side: the second is read while the first strips", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const w = world();
    const strip = w.deps.runStrip;
    w.deps.runStrip = async (text, onProgress) => {
      if (text.startsWith("first")) await gate;
      return strip(text, onProgress, true);
    };
    const first = processBatch([file("first.txt")], w.deps);
    await new Promise((r) => setTimeout(r, 0));
    const second = processBatch([file("second.txt")], w.deps);
    await second;
    expect(w.queue().map((r) => r.state)).toEqual(["stripping", "ready"]);
    release();
    await first;
    expect(w.queue().map((r) => r.state)).toEqual(["ready", "ready"]);
  });
});

describe("a big pick", () => {
  it("shows every file at once as waiting, with the batch's count, and reads them one by one", async () => {
    const answers: ((r: ShellRecord) => void)[] = [];
    const w = world({ readDocument: (f) => new Promise((resolve) => answers.push(() => resolve({ id: f.name, name: f.name, badge: "TXT", state: "held", statusLabel: "Held", reason: "x" }))) });
    const names = Array.from({ length: 16 }, (_, i) => `file-${i + 1}.txt`);
    const run = processBatch(names.map((name) => file(name)), w.deps);
    await new Promise((r) => setTimeout(r, 0));
    expect(w.queue().map((r) => r.name)).toEqual(names);
    expect(w.queue().map((r) => r.statusLabel)).toEqual(["Reading…", ...Array(15).fill("Waiting")]);
    expect(batchLines(w.queue(), "en")).toEqual(["16 files — reading 1 of 16"]);
    answers[0]({} as ShellRecord);
    answers.shift();
    await new Promise((r) => setTimeout(r, 0));
    answers.shift()!({} as ShellRecord);
    await new Promise((r) => setTimeout(r, 0));
    expect(w.queue().slice(0, 3).map((r) => r.state)).toEqual(["held", "held", "reading"]);
    expect(batchLines(w.queue(), "en")).toEqual(["16 files — reading 3 of 16"]);
    // Answer the rest as they come.
    for (let i = 0; i < 14; i += 1) {
      while (answers.length === 0) await new Promise((r) => setTimeout(r, 0));
      answers.shift()!({} as ShellRecord);
    }
    await run;
    expect(w.queue().every((r) => r.state === "held")).toBe(true);
    expect(batchLines(w.queue(), "en")).toEqual([]);
  });

  it("tells a PDF's pages on its row as the walk reaches them", async () => {
    const labels: string[] = [];
    const w = world({
      readDocument: async (f, watch) => {
        for (const page of [1, 2, 3]) watch?.onPage?.(page, 3);
        return { id: "9", name: f.name, badge: "PDF", state: "held", statusLabel: "Held", reason: "x" };
      },
    });
    const progress = w.deps.progress;
    w.deps.progress = (id, patch) => {
      if (patch.statusLabel) labels.push(`${patch.statusLabel} ${patch.readPct ?? ""}`.trim());
      progress(id, patch);
    };
    await processBatch([file("long.pdf")], w.deps);
    expect(labels).toEqual(["Reading…", "Reading — page 1 of 3 0", "Reading — page 2 of 3 33.333333333333336", "Reading — page 3 of 3 66.66666666666667"]);
  });

  it("does not read a file removed while it waited", async () => {
    let answer!: (r: ShellRecord) => void;
    const w = world();
    const read = w.deps.readDocument;
    w.deps.readDocument = (f, watch) => (f.name === "a.txt" ? new Promise((resolve) => (answer = resolve)) : read(f, watch));
    const run = processBatch([file("a.txt"), file("b.txt")], w.deps);
    await new Promise((r) => setTimeout(r, 0));
    w.remove(w.queue()[1].id);
    answer({ id: "a", name: "a.txt", badge: "TXT", state: "held", statusLabel: "Held", reason: "x" });
    await run;
    expect(w.log.filter((l) => l.startsWith("read"))).toEqual([]);
    expect(w.queue().map((r) => r.name)).toEqual(["a.txt"]);
  });
});

describe("the same file again", () => {
  it.each<[string, [string, string][], [string, string][], string[]]>([
    ["the same name, size and content", [["memo.txt", "Ann Lee signed"]], [["memo.txt", "Ann Lee signed"]], ["memo.txt"]],
    // Same name and size, other bytes: a new version of the file, read as its own document.
    ["other content of the same size", [["memo.txt", "Ann Lee signed"]], [["memo.txt", "Bob Lee signed"]], ["memo.txt", "memo.txt"]],
    ["another name for the same content", [["memo.txt", "Ann Lee signed"]], [["copy.txt", "Ann Lee signed"]], ["memo.txt", "copy.txt"]],
    ["twice in one pick", [], [["memo.txt", "Ann Lee signed"], ["memo.txt", "Ann Lee signed"]], ["memo.txt"]],
  ])("%s", async (_label, first, second, names) => {
    const w = world();
    await processBatch(first.map(([n, t]) => file(n, t)), w.deps);
    await processBatch(second.map(([n, t]) => file(n, t)), w.deps);
    expect(w.queue().map((r) => r.name)).toEqual(names);
    const repeated = first.length + second.length - names.length;
    expect(w.toasts.filter((t) => t.includes("already in the queue"))).toEqual(
      repeated === 0 ? [] : ["“memo.txt” is already in the queue — the same name, size and content."],
    );
  });

  it("is added again, as a record of its own, when the toast's action is pressed", async () => {
    const w = world();
    await processBatch([file("memo.txt", "Ann Lee signed"), file("note.txt", "Kite")], w.deps);
    await processBatch([file("memo.txt", "Ann Lee signed"), file("note.txt", "Kite"), file("new.txt", "new")], w.deps);
    expect(w.toasts).toContain("2 files are already in the queue — the same name, size and content: “memo.txt”, “note.txt”");
    expect(w.actions.map((a) => a.label)).toEqual(["Add again"]);
    w.actions[0].run();
    await new Promise((r) => setTimeout(r, 20));
    expect(w.queue().map((r) => r.name)).toEqual(["memo.txt", "note.txt", "new.txt", "memo.txt", "note.txt"]);
    expect(new Set(w.queue().map((r) => r.id)).size).toBe(5);
  });

  it("keeps each record's source: name, size and the SHA-256 of its bytes", async () => {
    const w = world();
    await processBatch([file("abc.txt", "abc")], w.deps);
    expect(w.queue()[0].source).toEqual({ name: "abc.txt", size: 3, sha256: "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" });
  });
});

describe("placeholders", () => {
  it("ids start with p and so never equal intake's numeric ids", () => {
    expect(placeholderId(() => 0.5)).toBe("p500000000000");
    expect(makePlaceholder("archive").badge).toBe("ARCH");
    expect(makePlaceholder("notes.").badge).toBe("FILE");
  });
});

describe("processBatch while scanned pages are read", () => {
  it("shows each page's progress on the reading row and tells intake once the row is removed", async () => {
    const seen: Array<[string | undefined, boolean | undefined]> = [];
    let removeRow = () => {};
    const w = world({
      readDocument: async (f, watch) => {
        for (const page of [1, 2, 3]) {
          if (watch?.cancelled?.()) break;
          watch?.onProgress?.(`Reading scanned page ${page} of 3`);
          if (page === 2) removeRow();
          seen.push([w.queue()[0]?.statusLabel, watch?.cancelled?.()]);
        }
        return { id: "1", name: f.name, badge: "PDF", state: "error", statusLabel: "Held", reason: "Couldn’t read this file: reading was cancelled" };
      },
    });
    removeRow = () => w.remove(w.queue()[0]!.id);
    await processBatch([file("scan.pdf")], w.deps);
    expect(seen).toEqual([
      ["Reading scanned page 1 of 3", false],
      [undefined, true],
    ]);
    expect(w.queue()).toEqual([]);
  });
});

describe("processBatch of a document read by OCR", () => {
  const scanned = (text: string): ShellRecord => ({
    id: "7",
    name: "scan.pdf",
    badge: "PDF",
    state: "ready",
    statusLabel: "Read — with warnings",
    text,
    pdf: {
      pages: [{ page: 1, status: "read by OCR (mean confidence 81 %)", words: 4, text, ocr: { meanConfidence: 81, unsure: [{ text: "Qu1st", start: 4, end: 9 }] } }],
      metaFinds: [],
      annotations: [],
      attachments: [],
      warnings: [],
      complete: true,
      summary: "1 pages · 1 extracted · 0 refused · 1 by OCR",
    },
  });

  it.each<[string, Partial<LoopDeps>]>([
    ["after a run of the pipeline", {}],
    ["without an engine", { ensureEngine: async () => ({ ok: false, error: { kind: "nomodel" } }) as never }],
  ])("sends rows holding a word OCR was unsure of back for a decision: %s", async (_name, overrides) => {
    const w = world({
      readDocument: async () => scanned("Ada Qu1st signed for Acme Ltd"),
      runStrip: async (text) => ({
        doc: text,
        entities: [{ ...entity(1, "Ada Qu1st"), status: "confirmed" }],
        suspects: [],
        complete: true,
        completeBy: { span: true },
      }),
      ...overrides,
    });
    await processBatch([file("scan.pdf")], w.deps);
    const rows = w.queue()[0]?.entities ?? [];
    const byText = Object.fromEntries(rows.map((r) => [r.text, [r.status, r.ocrUnsure ?? false]]));
    if (overrides.ensureEngine === undefined) expect(byText["Ada Qu1st"]).toEqual(["pending", true]);
    expect(byText["Acme Ltd"]).toEqual(["confirmed", false]);
  });
});
