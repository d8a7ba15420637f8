import { describe, expect, it } from "vitest";
import { archiveEntryNames, planArchive } from "./archive";
import { heldReason, unreadableDetail, type BulkSummary } from "./held";
import { buildManifest } from "./manifest";

describe("archiveEntryNames", () => {
  it.each([
    [["Report.pdf", "report.docx"], ["Report.redacted.txt", "report (2).redacted.txt"]],
    [[".env"], ["document.redacted.txt"]],
    [[""], ["document.redacted.txt"]],
    [['a:b*c?"d<e>f|g\\h/i.txt'], ["a_b_c__d_e_f_g_h_i.redacted.txt"]],
    [["  two   spaces\tand tab .txt"], ["two spaces and tab.redacted.txt"]],
    [["a.tar.gz"], ["a.tar.redacted.txt"]],
    [["x.txt", "X.md", "x.csv"], ["x.redacted.txt", "X (2).redacted.txt", "x (3).redacted.txt"]],
    [["notes (2).txt", "notes.txt", "notes.md"], ["notes (2).redacted.txt", "notes.redacted.txt", "notes (3).redacted.txt"]],
  ])("%j → %j", (names, entries) => expect(archiveEntryNames(names)).toEqual(entries));
});

const good: BulkSummary = {
  name: "Lease.txt",
  redacted: "[Person1] rents to [Company1].",
  reviewed: true,
  verified: true,
  complete: true,
  kept: 2,
  occ: 3,
  left: 0,
  model: "model: m",
  scope: "scope: s",
};

describe("heldReason: the first rule that applies", () => {
  it.each<[string, BulkSummary | undefined, string | undefined]>([
    ["no summary", undefined, "empty"],
    ["unreadable before every other rule", { ...good, unreadable: "bad zip", complete: false, reviewed: false, redacted: "" }, "unreadable"],
    ["unreadable with no stated cause", { ...good, unreadable: "" }, "unreadable"],
    ["incomplete even with survivors and unreviewed", { ...good, complete: false, reviewed: false, verified: false }, "incomplete"],
    ["unreviewed", { ...good, reviewed: false, verified: false }, "unreviewed"],
    ["unverified", { ...good, verified: false }, "unverified"],
    ["empty text", { ...good, redacted: "" }, "empty"],
    ["goes", good, undefined],
  ])("%s", (_label, summary, reason) => expect(heldReason(summary)).toBe(reason));
});

describe("unreadableDetail: why intake could not read a file", () => {
  it.each<[string, { state: string; reason?: string }, string | undefined]>([
    ["a held file, its lead-in dropped", { state: "held", reason: "Held — scanned pages need OCR" }, "scanned pages need OCR"],
    ["a failed read, its lead-in dropped", { state: "error", reason: "Couldn’t read this file: bad zip" }, "bad zip"],
    ["a refusal without a lead-in kept whole", { state: "held", reason: "Can’t read this file type (.key) yet." }, "Can’t read this file type (.key) yet."],
    ["a held file without a reason", { state: "held" }, ""],
    ["a read file", { state: "ready", reason: "Held — stale" }, undefined],
    ["a file still being read", { state: "reading" }, undefined],
    ["a file being stripped", { state: "stripping" }, undefined],
  ])("%s", (_label, record, detail) => expect(unreadableDetail(record)).toBe(detail));
});

describe("manifest and plan", () => {
  it("one reviewed document and one refused file", () => {
    const refused: BulkSummary = { ...good, name: "Budget.xlsx", redacted: "", reviewed: false, verified: false, kept: 0, occ: 0, model: "", scope: "" };
    const plan = planArchive([good, refused], { tool: "Velmora Redact v0.1.0", engine: "v1.0 (cb3627c)", stamp: "2026-12-14 10:00 UTC" });
    expect(plan.entries.map((e) => e.name)).toEqual(["MANIFEST.txt", "redacted/Lease.redacted.txt"]);
    expect(plan.entries[1].data).toBe(good.redacted);
    expect(plan.held).toEqual([{ name: "Budget.xlsx", reason: "unreviewed" }]);
    expect(plan.entries[0].data).toBe(
      [
        "Velmora Redact — bulk export manifest",
        "tool: Velmora Redact v0.1.0",
        "engine: v1.0 (cb3627c)",
        "exported: 2026-12-14 10:00 UTC",
        "",
        "1 document in this archive, 1 held back.",
        "",
        "IN THIS ARCHIVE — each one reviewed by a person, and re-checked after",
        "redaction to confirm no listed span survived in the text:",
        "  redacted/Lease.redacted.txt",
        "      from Lease.txt · 2 spans redacted in 3 places",
        "      model: m",
        "      scope: s",
        "",
        "HELD BACK — present in the app, deliberately not in this archive:",
        "  Budget.xlsx — not reviewed — nobody has walked its entity table yet",
        "",
        "NAMES IN THIS ARCHIVE",
        "  Each document's name is masked by its own entity table, as its text is:",
        "  a file named after a client is listed as “Contract - [Person1].txt”.",
        "  Names found in the other documents, and your protected terms, are masked",
        "  in every name as well, by their kind alone: “Letter to [Person].pdf”. A",
        "  document held back before it had a table is masked that way only.",
        "",
        "NOT IN THIS ARCHIVE, EVER",
        "  The re-identification key. The key is what turns [Person1] back into a",
        "  name, and this archive is the thing you send. Save keys one at a time",
        "  from the export screen, and keep them somewhere this folder is not.",
        "",
        "WHAT THIS ARCHIVE IS NOT",
        "  These are text renderings, never the original files. Your originals are",
        "  untouched on your disk. Nothing here was uploaded: the whole run happened",
        "  on this machine, with no outbound connection from this application.",
        "",
      ].join("\n"),
    );
  });

  it("prints (none) on both lists, omits absent header lines, and spells out left-readable counts", () => {
    const empty = buildManifest([], []);
    expect(empty.split("\n").slice(0, 3)).toEqual(["Velmora Redact — bulk export manifest", "", "0 documents in this archive, 0 held back."]);
    expect(empty.match(/^ {2}\(none\)$/gm)).toHaveLength(2);
    expect(empty.endsWith("application.\n")).toBe(true);

    const one = buildManifest([{ entry: "a.redacted.txt", name: "a.txt", kept: 1, occ: 1, left: 2, model: "", scope: "" }], [{ name: "b", reason: "odd" }]);
    expect(one).toContain("      from a.txt · 1 span redacted in 1 place · 2 left readable on purpose\n\nHELD BACK");
    expect(one).toContain("  b — odd\n");
  });

  it("lists an unreadable file with its cause, and without one when none was given", () => {
    const plan = planArchive([
      good,
      { ...good, name: "Scan.pdf", redacted: "", reviewed: false, unreadable: "scanned pages need OCR" },
      { ...good, name: "Odd.bin", redacted: "", unreadable: "" },
    ]);
    expect(plan.held).toEqual([
      { name: "Scan.pdf", reason: "unreadable", detail: "scanned pages need OCR" },
      { name: "Odd.bin", reason: "unreadable" },
    ]);
    const manifest = String(plan.entries[0].data);
    expect(manifest).toContain("\n  Scan.pdf — could not be read — scanned pages need OCR\n  Odd.bin — could not be read\n");
    expect(manifest).not.toContain("nobody has walked");
  });

  it("holds a nameless document as “document”", () => {
    expect(planArchive([{ ...good, name: "", complete: false }]).held).toEqual([{ name: "document", reason: "incomplete" }]);
  });
});
