import { describe, expect, it } from "vitest";
import type { PdfAnnotation } from "../walkTypes";
import { attachmentWarning, drawnBoxWarning, metaFinds, ocrWarning, revisionWarning } from "./documentFindings";

describe("metaFinds", () => {
  it("keeps set, non-empty string fields in the fixed key order", () => {
    const info = { Title: "Q3", Keywords: "k", Producer: "P", Author: "A", Subject: "", Creator: "C", PDFFormatVersion: "1.7" };
    expect(metaFinds(info)).toEqual([
      { key: "Author", value: "A" },
      { key: "Creator", value: "C" },
      { key: "Producer", value: "P" },
      { key: "Title", value: "Q3" },
      { key: "Keywords", value: "k" },
    ]);
  });

  it.each([null, undefined, {}, { Author: 7, Title: null }])("finds nothing in %j", (info) => {
    expect(metaFinds(info as Record<string, unknown> | null)).toEqual([]);
  });
});

describe("ocrWarning", () => {
  const warning = (tool: string) => `Text layer appears to be OCR output (${tool}) — review against the page images.`;
  it.each<[string, Record<string, string>, string | null]>([
    ["a recognition engine as producer", { Producer: "ABBYY FineReader 15" }, warning("ABBYY FineReader 15")],
    ["Acrobat's paper capture", { Producer: "Adobe Acrobat Paper Capture Plug-in" }, warning("Adobe Acrobat Paper Capture Plug-in")],
    ["creator named when there is no producer, trimmed", { Creator: "  Tesseract 5  " }, warning("Tesseract 5")],
    ["producer named even when the creator matched", { Producer: "Microsoft Word", Creator: "ClearScan" }, warning("Microsoft Word")],
    ["any case", { Producer: "TESSERACT" }, warning("TESSERACT")],
    ["the letters ocr inside a word", { Producer: "Democracy Press" }, warning("Democracy Press")],
    ["no match across the joining space", { Producer: "Proc", Creator: "Reader" }, null],
    ["an ordinary producer", { Producer: "pdf-lib", Creator: "Writer" }, null],
    ["no information", {}, null],
  ])("%s", (_name, info, expected) => {
    expect(ocrWarning(metaFinds(info))).toBe(expected);
  });
});

describe("document warnings", () => {
  it.each<[string, number, number, string | null]>([
    ["one header, one marker", 1, 1, null],
    ["one header, two markers (a linearised file)", 1, 2, null],
    ["one header, three markers", 1, 3, "File contains 1 PDF header(s) / 3 EOF marker(s) — possible prior revisions inside the file."],
    ["two headers", 2, 1, "File contains 2 PDF header(s) / 1 EOF marker(s) — possible prior revisions inside the file."],
    ["no markers at all", 0, 0, null],
  ])("revisions: %s", (_name, headers, eofMarkers, expected) => {
    expect(revisionWarning({ headers, eofMarkers })).toBe(expected);
  });

  it("counts only squares, ink and highlights as drawn boxes", () => {
    const annotations: PdfAnnotation[] = ["Square", "Ink", "Highlight", "Circle", "Text", "Link", "Widget", "Square"].map(
      (subtype) => ({ page: 1, subtype }),
    );
    expect(drawnBoxWarning(annotations)).toBe("4 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.");
    expect(drawnBoxWarning(annotations.slice(3, 7))).toBeNull();
  });

  it("names the number of attachments", () => {
    expect(attachmentWarning(["a.txt", "b.pdf"])).toBe("2 embedded attachment(s) present, not scanned.");
    expect(attachmentWarning([])).toBeNull();
  });
});
