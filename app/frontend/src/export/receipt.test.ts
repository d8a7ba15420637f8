import { describe, expect, it } from "vitest";
import type { EntityRecord } from "../strip/table/types";
import type { DocxWalk, PdfWalk } from "../intake/walkTypes";
import { MODEL_PIN, PLACEHOLDER_PIN } from "./constants";
import type { ExportRecord } from "./exportRecord";
import { adoptedModelLine, computeExportFacts } from "./facts";
import { buildNameKeyJson, buildNameKeyText } from "./nameKey";
import { buildReceipt } from "./receipt";

let keys = 0;
function row(text: string, tag: string, extra: Partial<EntityRecord> = {}): EntityRecord {
  return { key: `e${++keys}`, text, tag, cat: "person", prov: "one pass", occ: 1, status: "confirmed", ...extra };
}

const LEASE = "Mira Vos leases the flat to Acme Widget Ltd. Mira signs; Vos pays. Call +65 6123 4567.";
const mira = row("Mira Vos", "[Person1]", { cls: "PERSON", src: "wide" });
const acme = row("Acme Widget Ltd", "[Company1]", { cat: "org", cls: "COMPANY", src: "rails" });

function record(extra: Partial<ExportRecord> = {}): ExportRecord {
  return {
    id: "1",
    name: "Lease.txt",
    badge: "TXT",
    state: "ready",
    statusLabel: "Redacted — 2 entities found",
    text: LEASE,
    entities: [mira, acme],
    reviewed: true,
    engineComplete: true,
    completeBy: { wide: true, rails: true, battery: true, residue: true, scorer: true },
    modelVerdict: { state: "verified" },
    ...extra,
  };
}

function receipt(rec: ExportRecord): string[] {
  const facts = computeExportFacts(rec);
  if (!facts) throw new Error("no facts");
  return buildReceipt(rec, facts, "webkitgtk").split("\n");
}

const TEXT_SCOPE =
  "scope: TEXT ONLY — the whole file was read as text; this export is that text with the listed spans masked, written out as a new file. Nothing of Lease.txt itself is carried over.";

describe("computeExportFacts", () => {
  it("gives nothing for a record without an entity table", () => {
    expect(computeExportFacts(record({ entities: undefined }))).toBeUndefined();
  });

  // Regression: an e-mail row's occurrences were left to the e-mail rule and counted 0 in the receipt.
  it("counts an e-mail row's occurrences among the occurrences redacted", () => {
    const email = row("mira@example.org", "[Email1]", { cat: "contact", cls: "EMAIL", src: "wide" });
    const rec = record({ text: "Write to mira@example.org; copy MIRA@example.org.", entities: [email] });
    expect(computeExportFacts(rec)?.red).toBe("Write to [Email1]; copy [Email1].");
    expect(receipt(rec)[4]).toBe("1 kept · 0 left visible · 2 occurrences redacted");
  });

  it("renders, counts and checks a plain-text document", () => {
    const facts = computeExportFacts(record())!;
    expect(facts.red).toBe("[Person1] leases the flat to [Company1]. Mira signs; Vos pays. Call [phone].");
    expect(facts.occ).toBe(2);
    expect(facts.base).toBe("Lease");
    expect(facts.verified).toBe(true);
    expect(facts.fragments).toEqual(["Mira"]);
    expect(facts.exportBlocked).toBe(false);
  });

  it.each<[string, Partial<ExportRecord>, Partial<Record<"incomplete" | "verified" | "nothingKept" | "exportBlocked", boolean>>]>([
    ["an incomplete run", { engineComplete: false }, { incomplete: true, exportBlocked: true }],
    ["the sample even when flagged incomplete", { sample: true, engineComplete: false }, { incomplete: false, exportBlocked: false }],
    ["every row left visible", { entities: [{ ...mira, dead: true }, { ...acme, dead: true }] }, { nothingKept: true, exportBlocked: true }],
    ["an empty table", { entities: [] }, { nothingKept: false, exportBlocked: false }],
    ["a rules-only run (no engine): not incomplete", { engineComplete: undefined, completeBy: undefined, rulesOnly: "no engine installed" }, { incomplete: false, exportBlocked: false }],
    ["a survivor: a row whose text is its own tag's label", { entities: [row("Person1", "[Person1]")], text: "Ask Person1." }, { verified: false, exportBlocked: true }],
  ])("%s", (_label, extra, expected) => {
    expect(computeExportFacts(record(extra))).toMatchObject(expected);
  });

  it("lists failed layers in the run's own order", () => {
    const facts = computeExportFacts(record({ engineComplete: false, completeBy: { wide: true, rails: false, battery: true, residue: false } }))!;
    expect(facts.failedLayers).toEqual(["rails", "residue"]);
  });
});

describe("adoptedModelLine", () => {
  const REAL = "C8B1E53F1B2B7D6F4A0E9C3D5F7A1B2C4E6D8F0A2B4C6D8E0F1A3B5C7D9E1F30";
  it("names the expected digest when the build has a real pin", () => {
    expect(adoptedModelLine(REAL)).toContain(`(the pin it expects is gemma-4-E2B_q4_0-it.gguf · sha256 ${REAL})`);
  });
  it("never presents the placeholder pin as an expected digest", () => {
    const line = adoptedModelLine(PLACEHOLDER_PIN);
    expect(line).not.toContain(PLACEHOLDER_PIN);
    expect(line).toContain("(this build has no model pin set, so it has no digest to compare them with)");
  });
});

describe("buildReceipt", () => {
  it("a verified plain-text run has the twelve lines, no final line feed", () => {
    const facts = computeExportFacts(record())!;
    const text = buildReceipt(record(), facts, "webkitgtk");
    expect(text.endsWith("\n")).toBe(false);
    expect(text.split("\n")).toEqual([
      "Velmora Redact — redaction receipt",
      "tool: Velmora Redact v0.1.0 · engine v1.0 (cb3627c)",
      `model: gemma-4-E2B_q4_0-it.gguf · sha256 ${MODEL_PIN} — verified byte-for-byte against the pin before the weights were loaded`,
      "file: Lease.txt",
      "2 kept · 0 left visible · 2 occurrences redacted",
      "nothing left visible",
      "passes: wide sweep + name rails + structural battery + residue sweep + suspicion scorer — all complete",
      TEXT_SCOPE,
      "verify-by-extraction: none of the listed spans appear in the export",
      "fragment check: 1 partial name(s) may survive: Mira",
      "network: 0 outbound connections from this application during this run",
      "network: the WebKitGTK runtime that draws this window makes no connection of its own here; no document content leaves this machine through it",
    ]);
  });

  it("names the WebView2 runtime on a Windows build", () => {
    const facts = computeExportFacts(record())!;
    expect(buildReceipt(record(), facts, "webview2").split("\n")[11]).toBe(
      "network: the Microsoft Edge WebView2 runtime that draws this window makes its own connection to Microsoft at launch; no document content reaches it and it is outside this application's control",
    );
  });

  it.each<[string, Partial<ExportRecord>, string, string]>([
    ["the sample", { sample: true, engineComplete: undefined }, "model: none — sample demo set, no inference", "passes: wide sweep + second sweep (sample demo set)"],
    [
      "a run without the engine",
      { engineComplete: undefined, completeBy: undefined, modelVerdict: undefined },
      "model: not used — engine offline; spans were marked by hand",
      "passes: manual review only — the engine was offline for this document",
    ],
    [
      "a rules-only run without the engine",
      { engineComplete: undefined, completeBy: undefined, modelVerdict: undefined, rulesOnly: "no engine installed" },
      "model: did not run (no engine installed) — spans were found by the fixed rules alone and checked in your review",
      "passes: fixed rules only — pattern rules + rule finders + name rails without the model + structural battery; the model did not run (no engine installed)",
    ],
    [
      "an adopted engine",
      { modelVerdict: { state: "unchecked" }, engineAdopted: true },
      adoptedModelLine(MODEL_PIN),
      "passes: wide sweep + name rails + structural battery + residue sweep + suspicion scorer — all complete",
    ],
    [
      "an unverified model",
      { modelVerdict: { state: "unchecked" } },
      "model: gemma-4-E2B_q4_0-it.gguf — NOT verified against the pin for this run; treat the weights as unconfirmed",
      "passes: wide sweep + name rails + structural battery + residue sweep + suspicion scorer — all complete",
    ],
    [
      "an incomplete run",
      { engineComplete: false, completeBy: { wide: true, rails: false, battery: true, residue: false, scorer: true } },
      `model: gemma-4-E2B_q4_0-it.gguf · sha256 ${MODEL_PIN} — verified byte-for-byte against the pin before the weights were loaded`,
      "passes: wide sweep + name rails + structural battery + residue sweep + suspicion scorer — INCOMPLETE (rails, residue)",
    ],
  ])("%s: model and passes lines", (_label, extra, model, passes) => {
    const lines = receipt(record(extra));
    expect(lines[2]).toBe(model);
    expect(lines[6]).toBe(passes);
  });

  it("reports a survivor as FAILED", () => {
    const lines = receipt(record({ entities: [row("Person1", "[Person1]")], text: "Ask Person1." }));
    expect(lines[8]).toBe("verify-by-extraction: FAILED — 1 span(s) survived");
  });

  it("all rows ignored: the discard line names the user's decisions and the boilerplate", () => {
    const lines = receipt(
      record({
        entities: [{ ...mira, dead: true, status: "ignored" }, { ...acme, dead: true, status: "ignored" }, row("the Tenant", "[Person2]", { dead: true, junk: true })],
      }),
    );
    expect(lines[4]).toBe("0 kept · 3 left visible · 0 occurrences redacted");
    expect(lines[5]).toBe("3 left visible — 1 boilerplate, 2 by your explicit decision: Mira Vos, Acme Widget Ltd");
    expect(lines[9]).toBe("fragment check: no fragments of listed names survive");
  });

  it("only boilerplate left visible has no decision clause", () => {
    const lines = receipt(record({ entities: [mira, row("the Landlord", "[Person2]", { dead: true, junk: true })] }));
    expect(lines[5]).toBe("1 left visible — 1 boilerplate");
  });

  it("protected terms add the thirteenth line before the scope", () => {
    const lines = receipt(record({ entities: [mira, row("Project Falcon", "[Protected1]", { cat: "protected", cls: "PROTECTED", src: "protected" })] }));
    expect(lines).toHaveLength(13);
    expect(lines[7]).toBe("protected terms: 1 you declared — marked by your instruction, not by the engine's inference");
    expect(lines[8]).toBe(TEXT_SCOPE);
  });

  it("a Word document with comments, a tracked deletion and two flagged pictures carries its scope", () => {
    const docx: DocxWalk = {
      items: [
        { part: "word/document.xml", kind: "body", text: LEASE },
        { part: "word/comments.xml", kind: "comment", text: "check Mira", author: "Ann" },
        { part: "word/document.xml", kind: "deleted", text: "old clause", author: "Ann" },
      ],
      inventory: { scanned: ["word/document.xml"], structural: [], binaryFlagged: ["word/media/image1.png", "word/media/image2.png"], unrecognized: [], invalid: [] },
      complete: true,
      warnings: [],
    };
    const lines = receipt(record({ name: "Lease.docx", docx }));
    expect(lines[7]).toBe(
      "scope: TEXT ONLY — a newly written plain-text file holding the body text; no part of Lease.docx is carried over. Read out of it but NOT in this export: comments and tracked deletions — none of that went through the entity table. Present in the file but not extracted: 2 parts (embedded objects, media, macros, or parts that could not be read). The original Lease.docx on disk is unchanged and still contains everything.",
    );
  });

  it("a PDF with refused pages and form values carries its scope", () => {
    const pdf: PdfWalk = {
      pages: [
        { page: 1, status: "ok", words: 12, text: LEASE },
        { page: 2, status: "refused: image-only (scan?) — no text layer", words: 0, text: "" },
      ],
      metaFinds: [{ key: "Author", value: "M. Vos" }],
      annotations: [
        { page: 1, subtype: "Widget", field: "tenant", value: "Mira Vos" },
        { page: 1, subtype: "Square" },
      ],
      attachments: [],
      warnings: [],
      complete: false,
      summary: "2 pages · 1 extracted · 1 refused",
    };
    const lines = receipt(record({ name: "Lease.pdf", pdf }));
    expect(lines[7]).toBe(
      "scope: TEXT ONLY — a newly written plain-text file holding the page text; no part of Lease.pdf is carried over. Read out of it but NOT in this export: 1 metadata field and 1 annotation or form value — none of that went through the entity table. Present in the file but not extracted: 1 page with no usable text layer (scanned image or broken fonts). The original Lease.pdf on disk is unchanged and still contains everything.",
    );
  });
});

describe("receipts of scanned documents", () => {
  it("names the pages read by OCR, and counts a scan OCR could not trust as refused", () => {
    const pdf: PdfWalk = {
      pages: [
        { page: 1, status: "read by OCR (mean confidence 93 %)", words: 12, text: LEASE, ocr: { meanConfidence: 93, unsure: [] } },
        { page: 2, status: "ok", words: 3, text: "Rent is due" },
        { page: 3, status: "read by OCR (mean confidence 88 %)", words: 2, text: "Mira Vos", ocr: { meanConfidence: 88, unsure: [{ text: "Vos", start: 5, end: 8 }] } },
        { page: 4, status: "refused: image-only (scan?) — OCR mean confidence 41 % is too low to trust", words: 9, text: "", ocr: { meanConfidence: 41, unsure: [] } },
      ],
      metaFinds: [],
      annotations: [],
      attachments: [],
      warnings: [],
      complete: false,
      summary: "4 pages · 3 extracted · 1 refused · 2 by OCR",
    };
    const lines = receipt(record({ name: "Lease.pdf", pdf }));
    expect(lines[7]).toBe(
      "scope: TEXT ONLY — a newly written plain-text file holding the page text; no part of Lease.pdf is carried over. Present in the file but not extracted: 1 page with no usable text layer (scanned image or broken fonts). Pages 1 and 3 were read by OCR from the page image — OCR can misread, so check the redacted text against the original. The original Lease.pdf on disk is unchanged and still contains everything.",
    );
    const one = receipt(record({ name: "Scan.pdf", pdf: { ...pdf, pages: pdf.pages.slice(0, 1), complete: true } }));
    expect(one[7]).toContain(" Page 1 was read by OCR from the page image — ");
  });
});

describe("name keys", () => {
  it("one tab-separated line per kept row, shared tags each on their line, nothing at the end", () => {
    const rec = record({ entities: [mira, row("Vos", "[Person1]"), { ...acme, dead: true }] });
    const facts = computeExportFacts(rec)!;
    expect(buildNameKeyText(rec, facts)).toBe("[Person1]\tMira Vos\n[Person1]\tVos");
  });

  it("is empty with nothing kept", () => {
    const rec = record({ entities: [{ ...mira, dead: true }] });
    expect(buildNameKeyText(rec, computeExportFacts(rec)!)).toBe("");
    expect(buildNameKeyJson(rec, computeExportFacts(rec)!)).toBe(
      '{\n  "WARNING": "This is the re-identification key. NEVER ship it with the redacted document.",\n  "source": "Lease.txt",\n  "entities": []\n}',
    );
  });

  it("JSON: members in order, class or category, source or provenance, non-ASCII as itself", () => {
    const byHand = row("Zoë Ñúñez", "[Person2]", { cat: "person", prov: "added by you" });
    const rec = record({ entities: [mira, byHand] });
    expect(buildNameKeyJson(rec, computeExportFacts(rec)!)).toBe(
      [
        "{",
        '  "WARNING": "This is the re-identification key. NEVER ship it with the redacted document.",',
        '  "source": "Lease.txt",',
        '  "entities": [',
        "    {",
        '      "tag": "[Person1]",',
        '      "original": "Mira Vos",',
        '      "cls": "PERSON",',
        '      "src": "wide"',
        "    },",
        "    {",
        '      "tag": "[Person2]",',
        '      "original": "Zoë Ñúñez",',
        '      "cls": "person",',
        '      "src": "added by you"',
        "    }",
        "  ]",
        "}",
      ].join("\n"),
    );
  });
});

describe("receipts of Word documents whose author hid text", () => {
  // "Mira Vos leases the flat … Mira signs; Vos pays. Call +65 6123 4567." with two passages hidden:
  // the sentence with the phone number, and one cut through the middle of "Mira Vos".
  const phone = LEASE.indexOf("Call");
  const docx: DocxWalk = {
    items: [{ part: "word/document.xml", kind: "body", text: LEASE }],
    inventory: { scanned: ["word/document.xml"], structural: [], binaryFlagged: [], unrecognized: [], invalid: [] },
    complete: true,
    warnings: [],
  };

  it("names each passage as it leaves, redacted, on a line of its own before the scope", () => {
    const lines = receipt(record({ name: "Lease.docx", docx, hiddenPassages: [{ s: 5, e: 27 }, { s: phone, e: LEASE.length }] }));
    expect(lines).toHaveLength(13);
    expect(lines[7]).toBe("hidden text: 2 passages the author hid in the Word file read and redacted like the body — 1: “[Person1] leases the flat to”; 2: “Call [phone].”");
    expect(lines[8]).toMatch(/^scope: /);
    // Neither half of the name nor the number reaches the receipt.
    expect(lines[7]).not.toMatch(/Vos|6123/);
  });

  it("shortens a long passage to its first words", () => {
    const [line] = receipt(record({ name: "Lease.docx", docx, hiddenPassages: [{ s: 0, e: LEASE.length }] })).filter((l) => l.startsWith("hidden text:"));
    // The passage reads as the export does: "Mira" alone is no row of this table, so it stands there too.
    expect(line).toBe("hidden text: 1 passage the author hid in the Word file read and redacted like the body — 1: “[Person1] leases the flat to [Company1]. Mira signs; Vos pay…”");
  });

  it("has no such line without hidden passages", () => {
    expect(receipt(record({ name: "Lease.docx", docx })).some((line) => line.startsWith("hidden text:"))).toBe(false);
  });
});
