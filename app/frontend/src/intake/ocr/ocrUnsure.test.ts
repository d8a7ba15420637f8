import { describe, expect, it } from "vitest";
import { readDocument } from "../readDocument";
import type { PdfPage, PdfWalk } from "../walkTypes";
import { judgeOcrPage } from "./ocrPage";
import type { OcrWord } from "./ocrTypes";
import { ocrUnsureSpans } from "./ocrUnsure";

const word = (text: string, line: number, conf = 95): OcrWord => ({ text, conf, box: [0, 0, 1, 1], line, para: 0 });

/** A page read by OCR from `words`, as the walker records it. */
function scanned(number: number, words: OcrWord[]): PdfPage {
  const reading = judgeOcrPage({ width: 10, height: 10, meanConfidence: 90, words });
  return {
    page: number,
    status: `read by OCR (mean confidence ${reading.meanConfidence} %)`,
    words: reading.words,
    text: reading.text,
    ocr: { meanConfidence: reading.meanConfidence, unsure: reading.unsure },
  };
}

const textPage = (number: number, text: string): PdfPage => ({ page: number, status: "ok", words: 1, text });

function walk(pages: PdfPage[]): PdfWalk {
  return { pages, metaFinds: [], annotations: [], attachments: [], warnings: [], complete: true, summary: "" };
}

/** The document text intake makes of the walk, and the unsure stretches read back from it. */
async function unsureInDocument(pages: PdfPage[]): Promise<string[]> {
  const pdf = walk(pages);
  const file = { name: "scan.pdf", size: 5, arrayBuffer: async () => new TextEncoder().encode("%PDF-").buffer as ArrayBuffer };
  const record = await readDocument(file, { walkPdf: async () => pdf });
  return ocrUnsureSpans(pdf).map(([start, end]) => record.text!.slice(start, end));
}

describe("ocrUnsureSpans", () => {
  it.each<[string, PdfPage[], string[]]>([
    ["one scanned page", [scanned(1, [word("Ada", 0), word("Qu1st", 0, 40), word("signed", 1)])], ["Qu1st"]],
    [
      "the same word twice, only one of them unsure",
      [scanned(1, [word("Vos", 0, 97), word("paid", 0), word("Vos", 1, 50)])],
      ["Vos"],
    ],
    [
      "after a text page and a refused page",
      [
        textPage(1, "Lease of Dock Road"),
        { page: 2, status: "refused: no extractable text", words: 0, text: "" },
        scanned(3, [word("Mira", 0, 61), word("Vos", 0), word("Ltd", 1, 70)]),
      ],
      ["Mira", "Ltd"],
    ],
    [
      "after a text page that shortens when normalised",
      [textPage(1, "Rene\u0301e Hollis"), scanned(2, [word("Hollis", 0, 55)])],
      ["Hollis"],
    ],
    [
      "after a text page holding a ligature",
      [textPage(1, "Signed by Mrs Gri\uFB03ths"), scanned(2, [word("Hollis", 0, 55)])],
      ["Hollis"],
    ],
    [
      "after a word read with a ligature",
      [scanned(1, [word("\uFB01led", 0), word("by", 0), word("Quist", 0, 52)])],
      ["Quist"],
    ],
    [
      "a word read decomposed",
      [scanned(1, [word("Ade\u0300le", 0, 50), word("Quist", 0, 52)])],
      ["Adèle", "Quist"],
    ],
    [
      "a scanned page whose text was not trusted",
      [
        { page: 1, status: "refused: image-only (scan?) — OCR mean confidence 41 % is too low to trust", words: 3, text: "", ocr: { meanConfidence: 41, unsure: [] } },
        scanned(2, [word("Quist", 0, 50)]),
      ],
      ["Quist"],
    ],
  ])("finds each unsure word in the document text: %s", async (_name, pages, expected) => {
    expect(await unsureInDocument(pages)).toEqual(expected);
  });

  it("has nothing to mark without OCR", () => {
    expect(ocrUnsureSpans(undefined)).toEqual([]);
    expect(ocrUnsureSpans(walk([textPage(1, "Ada Quist")]))).toEqual([]);
  });
});
