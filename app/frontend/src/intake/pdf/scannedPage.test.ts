// Scanned pages read by OCR inside the walk: generated image-only PDFs, with the rendering and the
// OCR handed in as functions (the page renders with a canvas and the host reads; here they are fakes).
import { beforeAll, describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { makePdf, ops, textPage } from "../../../../../tests/fixtures/pdf/pdfFixtures";
import type { OcrResult, OcrWord } from "../ocr/ocrTypes";
import { OcrCancelled } from "../ocr/ocrTypes";
import { readDocument, type IntakeFile } from "../readDocument";
import type { PdfOcr } from "../walkTypes";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

/** Words of one page: every line of `lines` at confidence `conf`, except words listed in `low`. */
function page(lines: string[], conf = 94, low: Record<string, number> = {}): OcrResult {
  const words: OcrWord[] = [];
  lines.forEach((line, n) =>
    line.split(" ").forEach((text, i) =>
      words.push({ text, conf: low[text] ?? conf, box: [i * 100, n * 50, i * 100 + 90, n * 50 + 40], line: n, para: 0 }),
    ),
  );
  const mean = words.length ? words.reduce((s, w) => s + w.conf, 0) / words.length : 0;
  return { width: 2480, height: 3508, meanConfidence: mean, words };
}

/** OCR whose renderer stamps the page number into the "image" and whose reader answers from `pages`. */
function fakeOcr(pages: Record<number, OcrResult | Error>, extra: Partial<PdfOcr> = {}) {
  const rendered: number[] = [];
  const progress: string[] = [];
  const ocr: PdfOcr = {
    render: async (pdfPage, n) => {
      // The walker hands over the library's page: its viewport is what a renderer sizes from.
      expect(pdfPage.getViewport({ scale: 300 / 72 }).width).toBeGreaterThan(0);
      rendered.push(n);
      return new Uint8Array([n]);
    },
    recognise: async (image) => {
      const answer = pages[image[0] ?? 0];
      if (answer === undefined) throw new Error(`no page ${image[0]}`);
      if (answer instanceof Error) throw answer;
      return answer;
    },
    onProgress: (label) => progress.push(label),
    ...extra,
  };
  return { ocr, rendered, progress };
}

const asFile = (name: string, bytes: Uint8Array): IntakeFile => ({
  name,
  size: bytes.length,
  arrayBuffer: async () => bytes.slice().buffer,
});

const contract = page(["Lease between Margaret Hollis", "and Quillon Freight Limited"]);
const schedule = page(["Schedule signed by Ada Quist"], 90, { Quist: 61 });
const noise = page(["ti, ,:; rn' Il1 .~"], 38);

describe("walkPdf with OCR", () => {
  it("reads a scan-only PDF page by page, with progress, statuses and warnings", async () => {
    const { ocr, rendered, progress } = fakeOcr({ 1: contract, 2: schedule });
    const walk = await walkPdf(await makePdf({ pages: [ops.image(), ops.image()] }), undefined, ocr);
    expect(rendered).toEqual([1, 2]);
    expect(progress).toEqual(["Reading scanned page 1 of 2", "Reading scanned page 2 of 2"]);
    expect(walk.pages).toEqual([
      {
        page: 1,
        status: "read by OCR (mean confidence 94 %)",
        words: 8,
        text: "Lease between Margaret Hollis\nand Quillon Freight Limited",
        ocr: { meanConfidence: 94, unsure: [] },
      },
      {
        page: 2,
        status: "read by OCR (mean confidence 84 %)",
        words: 5,
        text: "Schedule signed by Ada Quist",
        ocr: { meanConfidence: 84, unsure: [{ text: "Quist", start: 23, end: 28 }] },
      },
    ]);
    expect(walk.warnings).toEqual([
      "Page 1 read by OCR — check the redacted copy against the page image",
      "Page 2 read by OCR — check the redacted copy against the page image",
    ]);
    expect(walk.complete).toBe(true);
    expect(walk.summary).toBe("2 pages · 2 extracted · 0 refused · 2 by OCR");
  });

  it("renders only the scanned pages of a PDF that mixes scans and text", async () => {
    const { ocr, rendered, progress } = fakeOcr({ 1: contract });
    const bytes = await makePdf({ pages: [ops.image(), textPage(["Page two has its own text layer"]), ""] });
    const walk = await walkPdf(bytes, undefined, ocr);
    expect(rendered).toEqual([1]);
    expect(progress).toEqual(["Reading scanned page 1 of 3"]);
    expect(walk.pages.map((p) => [p.status, p.text])).toEqual([
      ["read by OCR (mean confidence 94 %)", "Lease between Margaret Hollis\nand Quillon Freight Limited"],
      ["ok", "Page two has its own text layer"],
      ["refused: no extractable text", ""],
    ]);
  });

  it.each<[string, OcrResult | Error, string]>([
    ["too noisy to trust", noise, "refused: image-only (scan?) — OCR mean confidence 38 % is too low to trust"],
    ["a blank scan", page([]), "refused: image-only (scan?) — OCR found no text"],
    [
      "an image the reader cannot decode",
      new Error("ocr: the PNG image is damaged and could not be decoded"),
      "refused: image-only (scan?) — OCR failed: ocr: the PNG image is damaged and could not be decoded",
    ],
  ])("keeps a scanned page refused when OCR cannot be trusted: %s", async (_name, answer, status) => {
    const { ocr } = fakeOcr({ 1: answer, 2: contract });
    const walk = await walkPdf(await makePdf({ pages: [ops.image(), ops.image()] }), undefined, ocr);
    expect(walk.pages[0]).toMatchObject({ page: 1, status, text: "" });
    expect(walk.pages[1]?.status).toBe("read by OCR (mean confidence 94 %)");
    expect(walk.warnings[0]).toBe(`Page 1 ${status}`);
    expect(walk.complete).toBe(false);
    expect(walk.summary).toBe("2 pages · 1 extracted · 1 refused · 1 by OCR");
  });

  it("stops when the document is removed, before reading another page", async () => {
    let asked = 0;
    const { ocr, rendered } = fakeOcr({ 1: contract, 2: contract, 3: contract }, { cancelled: () => ++asked > 1 });
    const bytes = await makePdf({ pages: [ops.image(), ops.image(), ops.image()] });
    await expect(walkPdf(bytes, undefined, ocr)).rejects.toBeInstanceOf(OcrCancelled);
    expect(rendered).toEqual([1]);
  });
});

describe("readDocument of scanned PDFs", () => {
  const read = async (pages: string[], answers: Record<number, OcrResult | Error>) =>
    readDocument(asFile("scan.pdf", await makePdf({ pages })), { locale: "en", ocr: fakeOcr(answers).ocr });

  it("joins OCR pages and text pages in page order and warns about every OCR page", async () => {
    const record = await read([ops.image(), textPage(["Rent is due monthly"]), ops.image()], { 1: contract, 3: schedule });
    expect(record).toMatchObject({
      state: "ready",
      statusLabel: "Read — with warnings",
      words: 8 + 4 + 5,
      meta: "17 words · 3 pages",
      text: "Lease between Margaret Hollis\nand Quillon Freight Limited\n\nRent is due monthly\n\nSchedule signed by Ada Quist",
      warnings: [
        "Page 1 read by OCR — check the redacted copy against the page image",
        "Page 3 read by OCR — check the redacted copy against the page image",
      ],
    });
  });

  it.each<[string, Record<number, OcrResult | Error>, string]>([
    ["every scan too noisy", { 1: noise, 2: noise }, "Held — OCR could not read the scanned pages well enough to trust"],
    ["every scan failing", { 1: new Error("ocr: x"), 2: new Error("ocr: x") }, "Held — OCR could not read the scanned pages well enough to trust"],
  ])("holds a scan-only PDF when no page can be trusted: %s", async (_name, answers, reason) => {
    const record = await read([ops.image(), ops.image()], answers);
    expect(record).toMatchObject({ state: "held", reason });
  });

  it("keeps a noisy page refused beside a good one and counts it in the meta", async () => {
    const record = await read([ops.image(), ops.image()], { 1: noise, 2: contract });
    expect(record).toMatchObject({ state: "ready", meta: "8 words · 2 pages · 1 refused" });
    expect(record.text).toBe("Lease between Margaret Hollis\nand Quillon Freight Limited");
  });

  it("without OCR still holds a scan-only PDF as needing it", async () => {
    const record = await readDocument(asFile("scan.pdf", await makePdf({ pages: [ops.image()] })), { locale: "en" });
    expect(record).toMatchObject({ state: "held", reason: "Held — scanned pages need OCR" });
  });
});
