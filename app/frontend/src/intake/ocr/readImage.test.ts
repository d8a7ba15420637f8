// Dropped page images read by OCR, with the OCR handed in as a function.
import { describe, expect, it } from "vitest";
import { readDocument, type IntakeFile } from "../readDocument";
import type { PdfOcr } from "../walkTypes";
import type { OcrResult } from "./ocrTypes";
import { tiffOf } from "../../../../../tests/fixtures/tiff";

const PNG = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]);
const asFile = (name: string, bytes: Uint8Array): IntakeFile => ({ name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });

const result = (conf: number, ...lines: string[]): OcrResult => {
  const words = lines.flatMap((line, n) => line.split(" ").map((text) => ({ text, conf, box: [0, 0, 1, 1] as [number, number, number, number], line: n, para: 0 })));
  return { width: 10, height: 10, meanConfidence: words.length ? conf : 0, words };
};

function ocrAnswering(answer: OcrResult | Error | ((page?: number) => OcrResult)) {
  const images: Uint8Array[] = [];
  const pagesAsked: Array<number | undefined> = [];
  const progress: string[] = [];
  const ocr: PdfOcr = {
    render: async () => {
      throw new Error("an image is not rendered");
    },
    recognise: async (image, page) => {
      images.push(image);
      pagesAsked.push(page);
      if (answer instanceof Error) throw answer;
      return typeof answer === "function" ? answer(page) : answer;
    },
    onProgress: (label) => progress.push(label),
  };
  return { ocr, images, pagesAsked, progress };
}

describe("readDocument of a page image", () => {
  it("sends the file's own bytes to OCR and makes a one-page record with the OCR warning", async () => {
    const { ocr, images, progress } = ocrAnswering(result(92, "Letter to Ada Quist", "of Leeds"));
    const record = await readDocument(asFile("letter.png", PNG), { locale: "en", ocr });
    expect(images).toEqual([PNG]);
    expect(progress).toEqual(["Reading scanned page 1 of 1"]);
    expect(record).toMatchObject({
      state: "ready",
      badge: "PNG",
      statusLabel: "Read — with warnings",
      text: "Letter to Ada Quist\nof Leeds",
      words: 6,
      meta: "6 words · 1 page",
      warnings: ["Page 1 read by OCR — check the redacted copy against the page image"],
    });
    expect(record.pdf?.pages[0]).toMatchObject({ status: "read by OCR (mean confidence 92 %)", ocr: { meanConfidence: 92 } });
  });

  it.each<[string, OcrResult | Error]>([
    ["too noisy", result(30, "~ ,; rn")],
    ["no words", result(0)],
    ["a damaged image", new Error("ocr: the PNG image is damaged and could not be decoded")],
  ])("holds an image OCR cannot be trusted on: %s", async (_name, answer) => {
    const record = await readDocument(asFile("photo.jpg", PNG), { locale: "en", ocr: ocrAnswering(answer).ocr });
    expect(record).toMatchObject({ state: "held", reason: "Held — OCR could not read the scanned pages well enough to trust" });
  });

  it("reads every page of a multi-page TIFF in order, keeping a page OCR cannot trust refused", async () => {
    const tiff = tiffOf(3);
    const { ocr, pagesAsked, progress } = ocrAnswering((page) =>
      page === 1 ? result(20, "~ ;") : result(90, `Fax page ${(page ?? 0) + 1} for Ada Quist`),
    );
    const record = await readDocument(asFile("fax.tif", tiff), { locale: "en", ocr });
    expect(pagesAsked).toEqual([0, 1, 2]);
    expect(progress).toEqual(["Reading scanned page 1 of 3", "Reading scanned page 2 of 3", "Reading scanned page 3 of 3"]);
    expect(record).toMatchObject({
      state: "ready",
      text: "Fax page 1 for Ada Quist\n\nFax page 3 for Ada Quist",
      meta: "12 words · 3 pages · 1 refused",
      warnings: [
        "Page 1 read by OCR — check the redacted copy against the page image",
        "Page 2 refused: image-only (scan?) — OCR mean confidence 20 % is too low to trust",
        "Page 3 read by OCR — check the redacted copy against the page image",
      ],
    });
    expect(record.pdf?.summary).toBe("3 pages · 2 extracted · 1 refused · 2 by OCR");
  });

  it("holds an image where there is no OCR (the browser preview)", async () => {
    const record = await readDocument(asFile("scan.png", PNG), { locale: "en" });
    expect(record).toMatchObject({ state: "held", reason: "Held — images are read by OCR, which runs only in the desktop app" });
  });
});
