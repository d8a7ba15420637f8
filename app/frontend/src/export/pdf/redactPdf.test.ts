// The redaction's page work with the real PDF library, drawing in node with the library's own canvas;
// OCR and the host's writer are replaced at their boundary.
import { PDFDocument, PDFName, StandardFonts } from "pdf-lib";
import { beforeAll, describe, expect, it } from "vitest";
import { interleavedColumnsPdf } from "../../../../../tests/fixtures/pdf/interleavedColumns";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import type { PdfLibrary } from "../../intake/pdf/pdfSetup";
import type { OcrResult } from "../../intake/ocr/ocrTypes";
import { RedactCancelled, redactPdf, survivorsIn, type PageRaster, type PdfPageLike, type RedactPdfDeps } from "./redactPdf";

let library: PdfLibrary;
const setup = nodePdfSetup();
beforeAll(async () => {
  library = await setup.load();
});

const NAME = "Ottoline Braddock";
// No tag to print, so the box is black all over.
const rows = [{ text: NAME, tag: "" }];

// Two pages; the name on the first, in a kerned line, at a known place.
async function letter(): Promise<{ bytes: Uint8Array; nameLeft: number; nameRight: number }> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const first = doc.addPage([612, 792]);
  first.drawText(`Prepared for ${NAME} by the office.`, { x: 72, y: 700, size: 12, font });
  doc.addPage([612, 792]).drawText("Nothing to hide on this page.", { x: 72, y: 700, size: 12, font });
  const nameLeft = 72 + font.widthOfTextAtSize("Prepared for ", 12);
  return { bytes: await doc.save(), nameLeft, nameRight: nameLeft + font.widthOfTextAtSize(NAME, 12) };
}

interface NodeCanvas {
  width: number;
  height: number;
  getContext(kind: "2d"): CanvasRenderingContext2D;
  toBuffer(type: "image/png"): Uint8Array;
}

interface CanvasFactory {
  create(width: number, height: number): { canvas: NodeCanvas; context: CanvasRenderingContext2D };
}

function deps(overrides: Partial<RedactPdfDeps> = {}) {
  const state = { destroyed: 0, pictures: [] as NodeCanvas[] };
  const factories = new WeakMap<object, CanvasFactory>();
  let measuring: CanvasRenderingContext2D | undefined;
  const made: RedactPdfDeps = {
    measure: (text) => {
      if (!measuring) return 0;
      measuring.font = "100px Helvetica, 'Nimbus Sans', 'Liberation Sans', Arial, sans-serif";
      return measuring.measureText(text).width;
    },
    open: async (bytes) => {
      const task = library.getDocument({ data: bytes.slice(), standardFontDataUrl: setup.standardFontDataUrl, verbosity: 0 });
      const doc = await task.promise;
      const factory = (doc as unknown as { canvasFactory: CanvasFactory }).canvasFactory;
      measuring ??= factory.create(1, 1).context;
      return {
        numPages: doc.numPages,
        getPage: async (n) => {
          const page = await doc.getPage(n);
          factories.set(page, factory);
          return page as unknown as PdfPageLike;
        },
        destroy: async () => {
          state.destroyed += 1;
          await task.destroy();
        },
      };
    },
    draw: async (page, dpi): Promise<PageRaster> => {
      const drawable = page as unknown as {
        getViewport(p: { scale: number }): { width: number; height: number };
        render(p: unknown): { promise: Promise<void> };
      };
      const viewport = drawable.getViewport({ scale: dpi / 72 });
      const { canvas, context } = factories.get(page)!.create(Math.ceil(viewport.width), Math.ceil(viewport.height));
      await drawable.render({ canvasContext: context, canvas, viewport, background: "#ffffff" }).promise;
      if (dpi !== 300) state.pictures.push(canvas);
      return { surface: context, encode: async () => canvas.toBuffer("image/png"), release: () => {} };
    },
    recognise: async (): Promise<OcrResult> => ({ width: 0, height: 0, meanConfidence: 0, words: [] }),
    // A writer that keeps nothing of the pictures' text: a PDF of the pictures alone.
    write: async (pictures) => {
      const out = await PDFDocument.create();
      for (const png of pictures) {
        const image = await out.embedPng(png);
        out.addPage([612, 792]).drawImage(image, { x: 0, y: 0, width: 612, height: 792 });
      }
      return out.save();
    },
    ...overrides,
  };
  return { deps: made, state };
}

function darkShare(canvas: NodeCanvas, x0: number, x1: number, y0: number, y1: number): number {
  const data = canvas.getContext("2d").getImageData(x0, y0, x1 - x0, y1 - y0).data;
  let dark = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i]! < 60) dark += 1;
  return dark / (data.length / 4);
}

describe("redactPdf", () => {
  it("paints a box over the name's glyphs at the output resolution and leaves the rest of the line", async () => {
    const { bytes, nameLeft, nameRight } = await letter();
    const { deps: d, state } = deps();
    const result = await redactPdf(bytes, rows, { dpi: 100, searchable: false }, d);
    expect(result.pages).toBe(2);
    expect(result.boxes).toBe(1);
    expect(result.survivors).toEqual([]);
    const scale = 100 / 72;
    const baseline = (792 - 700) * scale;
    const [first] = state.pictures;
    // The name's place is solid black; the words before it are not.
    expect(darkShare(first!, Math.ceil(nameLeft * scale) + 1, Math.floor(nameRight * scale) - 1, Math.round(baseline - 8 * scale), Math.round(baseline))).toBeGreaterThan(0.97);
    expect(darkShare(first!, Math.round(72 * scale), Math.round((nameLeft - 25) * scale), Math.round(baseline - 8 * scale), Math.round(baseline))).toBeLessThan(0.5);
    expect(state.destroyed).toBe(2); // the source, and the written file read back
  });

  it("reports the hidden rows the written file still gives back", async () => {
    const { bytes } = await letter();
    // A writer that hands back the original keeps the name in its text.
    const result = await redactPdf(bytes, [...rows, { text: "Quentin Marsh", tag: "[Person2]" }], { dpi: 72, searchable: false }, deps({ write: async () => bytes }).deps);
    expect(result.survivors.map((r) => r.text)).toEqual([NAME]);
  });

  it("reports a name the written file's text gives back in either reading: column by column, or in the library's order", async () => {
    // Its columns interleave line by line: one name is whole only column by column (broken over two
    // lines of the left one), the other only in the library's order (its halves on one baseline).
    const survivors = await survivorsIn(await interleavedColumnsPdf(), [{ text: "Fenella Mackintosh", tag: "" }, { text: "Ottilie Brandreth", tag: "" }], deps().deps);
    expect(survivors.map((r) => r.text).sort()).toEqual(["Fenella Mackintosh", "Ottilie Brandreth"]);
  });

  it("hides a name OCR reads where the text layer says something else", async () => {
    const { bytes } = await letter();
    const recognise = async (): Promise<OcrResult> => ({
      width: 2550,
      height: 3300,
      meanConfidence: 90,
      words: [
        { text: "Nothing", conf: 90, box: [300, 600, 500, 650], line: 0, para: 0 },
        { text: "Quentin", conf: 90, box: [1000, 1000, 1200, 1050], line: 1, para: 0 },
        { text: "Marsh", conf: 90, box: [1220, 1000, 1400, 1050], line: 1, para: 0 },
      ],
    });
    const result = await redactPdf(bytes, [{ text: "Quentin Marsh", tag: "[Person2]" }], { dpi: 72, searchable: false }, deps({ recognise }).deps);
    expect(result.boxes).toBe(2); // one on each page, where OCR read it
  });

  it("stops with RedactCancelled when cancelled between pages, and lets go of the document", async () => {
    const { bytes } = await letter();
    let pages = 0;
    const { deps: d, state } = deps({ cancelled: () => pages >= 1, onProgress: (p) => (pages = p.page) });
    await expect(redactPdf(bytes, rows, { dpi: 72, searchable: false }, d)).rejects.toBeInstanceOf(RedactCancelled);
    expect(state.destroyed).toBe(1);
    expect(state.pictures).toHaveLength(1);
  });
});
