import { describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { EntityRecord } from "../strip/table/types";
import { buildBulkArchive } from "./archive";
import type { ExportRecord } from "./exportRecord";

const person: EntityRecord = { key: "e1", text: "Mira Vos", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed", cls: "PERSON" };

function doc(name: string, extra: Partial<ExportRecord> = {}): ExportRecord {
  return {
    id: name,
    name,
    badge: "TXT",
    state: "ready",
    statusLabel: "Redacted — 1 entity found",
    text: "Mira Vos signed.",
    entities: [person],
    reviewed: true,
    engineComplete: true,
    completeBy: { wide: true },
    modelVerdict: { state: "verified" },
    ...extra,
  };
}

function readBack(bytes: Uint8Array): [string, string][] {
  const dir = mkdtempSync(join(tmpdir(), "bulk-"));
  try {
    const path = join(dir, "redacted-documents.zip");
    writeFileSync(path, bytes);
    const script = "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\nprint(json.dumps([[i.filename, z.read(i).decode('utf-8')] for i in z.infolist()]))";
    return JSON.parse(execFileSync("python3", ["-c", script, path], { encoding: "utf8" }));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe("buildBulkArchive", () => {
  it("holds back what may not go, names entries case-free, and writes a readable archive", () => {
    const records = [
      doc("Report.pdf"),
      doc("report.docx"),
      doc("Budget.xlsx", {
        state: "held",
        reason: "Held — .xlsx spreadsheets aren’t supported yet.",
        entities: undefined,
        text: undefined,
        reviewed: undefined,
        engineComplete: undefined,
      }),
      doc("Broken.docx", { state: "error", reason: "Couldn’t read this file: central directory not found", entities: undefined, text: undefined }),
      doc("Draft.txt", { engineComplete: false, entities: [{ ...person, text: "Person1" }], text: "Person1 wrote." }),
      doc("Blank.txt", { entities: [{ ...person, dead: true }] }),
      doc("Unread.txt", { reviewed: false }),
      doc("Sample", { sample: true, reviewed: undefined, engineComplete: undefined }),
    ];
    const result = buildBulkArchive(records, "2026-12-14 09:30 UTC");
    if (!result.ok) throw new Error(result.error);
    expect(result.included).toEqual([
      { name: "Report.pdf", entry: "Report.redacted.txt" },
      { name: "report.docx", entry: "report (2).redacted.txt" },
      { name: "Sample", entry: "Sample.redacted.txt" },
    ]);
    expect(result.held).toEqual([
      { name: "Budget.xlsx", reason: "unreadable", detail: ".xlsx spreadsheets aren’t supported yet." },
      { name: "Broken.docx", reason: "unreadable", detail: "central directory not found" },
      { name: "Draft.txt", reason: "incomplete" },
      { name: "Blank.txt", reason: "unverified" },
      { name: "Unread.txt", reason: "unreviewed" },
    ]);
    const entries = readBack(result.bytes);
    expect(entries.map(([name]) => name)).toEqual([
      "MANIFEST.txt",
      "redacted/Report.redacted.txt",
      "redacted/report (2).redacted.txt",
      "redacted/Sample.redacted.txt",
    ]);
    expect(entries[1][1]).toBe("[Person1] signed.");
    const manifest = entries[0][1];
    expect(manifest).toContain("tool: Velmora Redact v0.1.0\nengine: v1.0 (cb3627c)\nexported: 2026-12-14 09:30 UTC\n");
    expect(manifest).toContain("3 documents in this archive, 5 held back.");
    expect(manifest).toContain("  Budget.xlsx — could not be read — .xlsx spreadsheets aren’t supported yet.\n");
    expect(manifest).toContain("  Broken.docx — could not be read — central directory not found\n");
    expect(manifest).toContain("  Unread.txt — not reviewed — nobody has walked its entity table yet\n");
    expect(manifest).toContain("  Draft.txt — a model step failed — the run is incomplete and the export was held\n");
    expect(manifest).toContain("  Blank.txt — verify-by-extraction failed — a listed span still appears in the redacted text\n");
    expect(manifest).toContain("      model: none — sample demo set, no inference\n");
    expect(manifest).not.toMatch(/Mira Vos/);
  });

  // Regression: "Contract - Mira Vos.txt" put "Mira Vos" into the archive five times (entry names in
  // the local and central headers, the manifest's entry, "from" and scope lines) though the text was clean.
  it("masks each document's name with its own rows wherever the archive carries it", () => {
    const vos = doc("Contract - Mira Vos.txt", { text: "Mira Vos signed.\nMIRA VOS" });
    const tan = doc("Notes for Jon Tan.txt", {
      text: "Jon Tan called; Jon Tan left.",
      entities: [{ ...person, key: "e2", text: "Jon Tan", tag: "[Person1]" }],
      reviewed: true,
      engineComplete: false,
    });
    const result = buildBulkArchive([vos, tan], "stamp");
    if (!result.ok) throw new Error(result.error);
    const bytes = new TextDecoder().decode(result.bytes);
    expect(bytes).not.toMatch(/Mira Vos|Jon Tan/i);
    const entries = readBack(result.bytes);
    expect(entries.map(([name]) => name)).toEqual(["MANIFEST.txt", "redacted/Contract - [Person1].redacted.txt"]);
    const manifest = entries[0][1];
    expect(manifest).toContain("  redacted/Contract - [Person1].redacted.txt\n      from Contract - [Person1].txt · ");
    expect(manifest).toContain("Nothing of Contract - [Person1].txt itself is carried over.");
    expect(manifest).toContain("  Notes for [Person1].txt — a model step failed");
    // The user's own view of what was saved keeps the names on disk.
    expect(result.included).toEqual([{ name: "Contract - Mira Vos.txt", entry: "Contract - [Person1].redacted.txt" }]);
    expect(result.held).toEqual([{ name: "Notes for Jon Tan.txt", reason: "incomplete" }]);
  });

  // Regression: a file that could not be read has no table, so "Contract - Mira Vos.pdf" went into the
  // manifest as it is, though another document's table and the protected terms name Mira Vos.
  it("masks every name by the other documents' rows and the protected terms, by kind alone", () => {
    const unreadable = { entities: undefined, text: undefined, reviewed: undefined, engineComplete: undefined };
    const records = [
      doc("Lease - Mira Vos.txt"),
      doc("Letter to Jon Tan and Mira Vos.txt", { text: "Dear Jon Tan, thank you.", entities: [{ ...person, key: "e2", text: "Jon Tan", tag: "[Person1]" }] }),
      doc("Contract - MIRA VOS.pdf", { ...unreadable, state: "error", reason: "Couldn’t read this file: No password given" }),
      doc("Harwood & Lane invoice.xlsx", { ...unreadable, state: "held", reason: "Held — .xlsx spreadsheets aren’t supported yet." }),
      doc("Dead row Okafor.txt", { entities: [{ ...person, key: "e3", text: "Okafor", dead: true }], reviewed: false }),
    ];
    const result = buildBulkArchive(records, "stamp", ["Harwood & Lane"]);
    if (!result.ok) throw new Error(result.error);
    expect(new TextDecoder().decode(result.bytes)).not.toMatch(/Mira Vos|Jon Tan|Harwood/i);
    const entries = readBack(result.bytes);
    expect(entries.map(([name]) => name)).toEqual([
      "MANIFEST.txt",
      "redacted/Lease - [Person1].redacted.txt",
      "redacted/Letter to [Person1] and [Person].redacted.txt",
    ]);
    const manifest = entries[0][1];
    expect(manifest).toContain("  Contract - [Person].pdf — could not be read — No password given\n");
    expect(manifest).toContain("  [Protected] invoice.xlsx — could not be read — .xlsx spreadsheets aren’t supported yet.\n");
    // A row struck out of its table masks no name.
    expect(manifest).toContain("  Dead row Okafor.txt — not reviewed");
    // The user's own view keeps the names on disk, to tell the files apart in the app.
    expect(result.held.map((h) => h.name)).toEqual(["Contract - MIRA VOS.pdf", "Harwood & Lane invoice.xlsx", "Dead row Okafor.txt"]);
  });

  it("states in the manifest which pages of a scanned document were read by OCR", () => {
    const scanned = doc("Scan.pdf", {
      badge: "PDF",
      pdf: {
        pages: [
          { page: 1, status: "read by OCR (mean confidence 91 %)", words: 3, text: "Mira Vos signed.", ocr: { meanConfidence: 91, unsure: [] } },
          { page: 2, status: "ok", words: 2, text: "Rent due." },
        ],
        metaFinds: [],
        annotations: [],
        attachments: [],
        warnings: ["Page 1 read by OCR — check the redacted copy against the page image"],
        complete: true,
        summary: "2 pages · 2 extracted · 0 refused · 1 by OCR",
      },
    });
    const result = buildBulkArchive([scanned], "stamp");
    if (!result.ok) throw new Error(result.error);
    const manifest = readBack(result.bytes)[0]![1];
    expect(manifest).toContain(" Page 1 was read by OCR from the page image — OCR can misread, so check the redacted text against the original.");
  });

  it("a rules-only document goes into the archive and its manifest lines say the model did not run", () => {
    const result = buildBulkArchive(
      [doc("Letter.txt", { engineComplete: undefined, completeBy: undefined, modelVerdict: undefined, rulesOnly: "no engine installed" })],
      "stamp",
    );
    if (!result.ok) throw new Error(result.error);
    expect(result.held).toEqual([]);
    const manifest = readBack(result.bytes)[0][1];
    expect(manifest).toContain("1 document in this archive, 0 held back.");
    expect(manifest).toContain("      model: did not run (no engine installed) — spans were found by the fixed rules alone and checked in your review\n");
  });

  it("an archive of held documents only still holds a valid manifest", () => {
    const result = buildBulkArchive([doc("Unread.txt", { reviewed: false })], "stamp");
    if (!result.ok) throw new Error(result.error);
    const entries = readBack(result.bytes);
    expect(entries.map(([name]) => name)).toEqual(["MANIFEST.txt"]);
    expect(entries[0][1]).toContain("0 documents in this archive, 1 held back.\n");
  });

  it("refuses the whole archive when a document name pushes an entry past 200 characters", () => {
    const result = buildBulkArchive([doc(`${"n".repeat(190)}.txt`)], "stamp");
    expect(result).toEqual({ ok: false, error: "zipStore: entry name is too long (212 > 200)" });
  });
});
