import { describe, expect, it } from "vitest";
import type { PdfWalk } from "../../intake/walkTypes";
import { notCarriedOver, pdfReceiptLines } from "./pdfReceipt";

function walk(parts: Partial<PdfWalk>): PdfWalk {
  return { pages: [], metaFinds: [], annotations: [], attachments: [], warnings: [], complete: true, summary: "", ...parts };
}

describe("notCarriedOver", () => {
  it.each<[string, Partial<PdfWalk>, string[]]>([
    ["a bare file", {}, []],
    [
      "one of each",
      {
        annotations: [{ page: 1, subtype: "Text" }, { page: 1, subtype: "Widget", field: "a" }],
        attachments: ["a.txt"],
        metaFinds: [{ key: "Author", value: "x" }],
      },
      ["1 annotation", "1 form field", "1 embedded attachment", "1 metadata field"],
    ],
    ["several", { annotations: [{ page: 1, subtype: "Text" }, { page: 2, subtype: "FreeText" }], attachments: ["a", "b"] }, ["2 annotations", "2 embedded attachments"]],
  ])("%s", (_name, parts, expected) => expect(notCarriedOver(walk(parts))).toEqual(expected));
});

describe("pdfReceiptLines", () => {
  it("says how the pages were rebuilt, whether they can be searched, and what was left behind", () => {
    const lines = pdfReceiptLines({ pages: 2, dpi: 200, searchable: false, boxes: 1 }, walk({ attachments: ["a"] }));
    expect(lines).toEqual([
      "pdf: 2 pages rebuilt as images at 200 dpi, 1 box painted over hidden names — no text, font or object of the original is in the new file",
      "pdf: not searchable — the pages are pictures only",
      "pdf: not carried over: 1 embedded attachment; the document information is written new, with no XMP, outline, attachments, JavaScript, forms or annotations",
      "pdf: read back before saving (its text, and OCR of every page drawn afresh) — none of the hidden names came back",
    ]);
    expect(pdfReceiptLines({ pages: 1, dpi: 300, searchable: true, boxes: 0 }, undefined)[1]).toBe(
      "pdf: searchable — an invisible text layer read by OCR from the redacted pages, never from the original's text",
    );
  });
});
