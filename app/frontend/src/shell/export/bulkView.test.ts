import { describe, expect, it } from "vitest";
import { HELD_REASONS, type ExportRecord } from "../../export";
import type { EntityRecord } from "../../strip/table/types";
import { bulkPreview, bundleSavedText, bundleStamp, previewCounts } from "./bulkView";

const mira: EntityRecord = { key: "e0", text: "Mira Vos", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed" };

function rec(name: string, extra: Partial<ExportRecord> = {}): ExportRecord {
  return { id: name, name, badge: "TXT", state: "ready", statusLabel: "Read", text: "Mira Vos came.", entities: [mira], ...extra };
}

describe("bulkPreview", () => {
  it.each<[string, ExportRecord[], number, [string, string][]]>([
    ["two reviewed documents both go", [rec("a.txt", { reviewed: true }), rec("b.txt", { reviewed: true })], 2, []],
    [
      "an unreviewed document stays",
      [rec("a.txt", { reviewed: true }), rec("b.txt")],
      1,
      [["b.txt", HELD_REASONS.unreviewed]],
    ],
    [
      "a refused file stays as not readable, with its reason",
      [
        rec("a.txt", { reviewed: true }),
        { id: "2", name: "deck.pptx", badge: "PPTX", state: "held", statusLabel: "Held", reason: "Held — PowerPoint files can’t be read yet." },
      ],
      1,
      [["deck.pptx", "could not be read — PowerPoint files can’t be read yet."]],
    ],
    [
      "a file whose reading failed stays as not readable, with the failure",
      [
        rec("a.txt", { reviewed: true }),
        { id: "2", name: "x.docx", badge: "DOCX", state: "error", statusLabel: "Held", reason: "Couldn’t read this file: truncated zip" },
      ],
      1,
      [["x.docx", "could not be read — truncated zip"]],
    ],
    [
      "an incomplete run stays even when reviewed",
      [rec("a.txt", { reviewed: true, engineComplete: false }), rec("b.txt", { sample: true })],
      1,
      [["a.txt", HELD_REASONS.incomplete]],
    ],
    [
      "a reviewed Word file without body text stays as empty",
      [rec("pic.docx", { reviewed: true, text: "", entities: [] }), rec("b.txt", { reviewed: true })],
      1,
      [["pic.docx", HELD_REASONS.empty]],
    ],
    [
      // The preview takes verification as passed; the archive checks it.
      "a survivor still counts as going in the preview",
      [rec("a.txt", { reviewed: true, text: "Person1 came.", entities: [{ ...mira, text: "Person1" }] }), rec("b.txt", { reviewed: true })],
      2,
      [],
    ],
    ["a nameless record is listed as document", [rec("", {}), rec("b.txt", { reviewed: true })], 1, [["document", HELD_REASONS.unreviewed]]],
  ])("%s", (_, queue, going, held) => {
    const preview = bulkPreview(queue);
    expect(preview.going).toBe(going);
    expect(preview.total).toBe(queue.length);
    expect(preview.held.map((h) => [h.name, h.text])).toEqual(held);
  });
});

describe("bar texts", () => {
  it.each<[number, number, number, string]>([
    [1, 2, 1, "1 of 2 ready · 1 will be held back"],
    [3, 3, 0, "3 of 3 ready"],
    [0, 2, 2, "0 of 2 ready · 2 will be held back"],
    [1000, 1234, 234, "1,000 of 1,234 ready · 234 will be held back"],
  ])("%i of %i going, %i held", (going, total, heldCount, text) => {
    const held = Array.from({ length: heldCount }, (_, i) => ({ name: `h${i}`, reason: "unreviewed", text: "" }));
    expect(previewCounts({ going, total, held }, "en")).toBe(text);
  });

  it.each<[number, number, string]>([
    [1, 0, "1 redacted document saved to /home/u/redacted-documents.zip. The name key is not in this archive."],
    [2, 1, "2 redacted documents saved to /home/u/redacted-documents.zip · 1 held back, listed in MANIFEST.txt. The name key is not in this archive."],
    [1200, 3, "1,200 redacted documents saved to /home/u/redacted-documents.zip · 3 held back, listed in MANIFEST.txt. The name key is not in this archive."],
  ])("saved %i, held %i", (included, held, text) => {
    expect(bundleSavedText(included, held, "/home/u/redacted-documents.zip", "en")).toBe(text);
  });

  it.each<[Date, string]>([
    [new Date(Date.UTC(2026, 0, 5, 7, 9, 59, 999)), "2026-01-05 07:09"],
    [new Date(Date.UTC(2026, 11, 31, 23, 59, 30)), "2026-12-31 23:59"],
    // Offsets are resolved to UTC, whatever zone the date was written in.
    [new Date("2026-03-01T01:30:00+05:00"), "2026-02-28 20:30"],
  ])("the stamp of %s is %s", (date, stamp) => {
    expect(bundleStamp(date)).toBe(stamp);
  });
});
