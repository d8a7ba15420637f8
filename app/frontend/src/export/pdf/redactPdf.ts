// The redacted PDF, page by page: each page drawn with its annotations and form fields, boxes found
// for every occurrence of every hidden row (glyphs of the text layer, annotation rectangles, words OCR
// reads on the drawn page), painted opaque, and the pictures handed to the host, which writes a new
// file. The file is then read back, its text and OCR of a fresh drawing, before it may be saved.
import type { OcrResult } from "../../intake/ocr/ocrTypes";
import { findSurvivors, type MaskRow } from "../../strip/text";
import { annotationBoxes, annotationText, type AnnotationLike } from "./annotationBoxes";
import { mergeBoxes, padToCells, type PageBox, type ToPage } from "./geometry";
import { ocrBoxes } from "./ocrBoxes";
import { paintBoxes, type PaintSurface } from "./paintBoxes";
import { readingItems } from "./readingItems";
import { joinItems, textBoxes, type MeasureText, type PlacedText } from "./textBoxes";

/** Pages are read by OCR at this resolution, both to find boxes and to check the written file. */
export const PDF_OCR_DPI = 300;
export const DEFAULT_PDF_DPI = 200;

export interface RedactPdfOptions {
  /** Resolution of the written pages. */
  dpi: number;
  /** Adds an invisible text layer, read by OCR from the redacted pictures. */
  searchable: boolean;
}

/** The library's page as the redaction reads it. */
export interface PdfPageLike {
  getViewport(params: { scale: number }): { convertToViewportPoint(x: number, y: number): number[] };
  getTextContent(): Promise<{ items: ReadonlyArray<PlacedText | { type: string }> }>;
  getAnnotations(): Promise<AnnotationLike[]>;
}

export interface PdfDocumentLike {
  numPages: number;
  getPage(n: number): Promise<PdfPageLike>;
  destroy(): Promise<void>;
}

/** A page drawn into pixels that can be painted on and encoded. */
export interface PageRaster {
  surface: PaintSurface;
  /** The picture as PNG bytes. */
  encode(): Promise<Uint8Array>;
  /** Lets go of the pixels. */
  release(): void;
}

export interface RedactProgress {
  stage: "drawing" | "writing" | "checking";
  /** Page number from 1 (0 while writing). */
  page: number;
  pages: number;
}

export interface RedactPdfDeps {
  open(bytes: Uint8Array): Promise<PdfDocumentLike>;
  /** Draws a page at `dpi` on white, annotations and form fields drawn in. */
  draw(page: PdfPageLike, dpi: number): Promise<PageRaster>;
  recognise(png: Uint8Array): Promise<OcrResult>;
  /** Widths of text in a common sans face, to place a name inside a longer run of text. */
  measure?: MeasureText;
  /** The host's writer: the pictures in, the new file out. */
  write(pictures: Uint8Array[], options: RedactPdfOptions): Promise<Uint8Array>;
  onProgress?(progress: RedactProgress): void;
  /** Checked before each step; true stops the work with `RedactCancelled`. */
  cancelled?(): boolean;
}

export class RedactCancelled extends Error {
  constructor() {
    super("the redacted PDF was cancelled");
    this.name = "RedactCancelled";
  }
}

export interface RedactedPdf {
  bytes: Uint8Array;
  pages: number;
  /** Boxes painted, over all pages. */
  boxes: number;
  /** Hidden rows whose text the written file still gives back (its text, or OCR of a fresh drawing). */
  survivors: MaskRow[];
}

function isPlaced(item: PlacedText | { type: string }): item is PlacedText {
  return typeof (item as PlacedText).str === "string";
}

function toPageOf(page: PdfPageLike): ToPage {
  const viewport = page.getViewport({ scale: 1 });
  return (x, y) => {
    const [px = 0, py = 0] = viewport.convertToViewportPoint(x, y);
    return [px, py];
  };
}

async function withRaster<T>(deps: RedactPdfDeps, page: PdfPageLike, dpi: number, use: (r: PageRaster) => Promise<T>): Promise<T> {
  const raster = await deps.draw(page, dpi);
  try {
    return await use(raster);
  } finally {
    raster.release();
  }
}

/** Every box the page needs, in page units. */
export async function pageBoxes(page: PdfPageLike, rows: readonly MaskRow[], deps: RedactPdfDeps): Promise<PageBox[]> {
  const toPage = toPageOf(page);
  const content = await page.getTextContent();
  const glyphs = textBoxes(content.items.filter(isPlaced), rows, toPage, deps.measure).map((b) => padToCells(b));
  const annotations = annotationBoxes(await page.getAnnotations(), rows, toPage);
  const read = await withRaster(deps, page, PDF_OCR_DPI, async (r) => deps.recognise(await r.encode()));
  const seen = ocrBoxes(read.words, rows, PDF_OCR_DPI).map((b) => padToCells(b));
  return mergeBoxes([...glyphs, ...seen, ...annotations]);
}

function checkCancelled(deps: RedactPdfDeps): void {
  if (deps.cancelled?.()) throw new RedactCancelled();
}

/** Builds the redacted PDF of `source` for the hidden `rows`, and reads it back. */
export async function redactPdf(source: Uint8Array, rows: readonly MaskRow[], options: RedactPdfOptions, deps: RedactPdfDeps): Promise<RedactedPdf> {
  const live = rows.filter((r) => !r.dead);
  const doc = await deps.open(source);
  const pictures: Uint8Array[] = [];
  let boxCount = 0;
  try {
    for (let n = 1; n <= doc.numPages; n += 1) {
      checkCancelled(deps);
      deps.onProgress?.({ stage: "drawing", page: n, pages: doc.numPages });
      const page = await doc.getPage(n);
      const boxes = await pageBoxes(page, live, deps);
      boxCount += boxes.length;
      pictures.push(
        await withRaster(deps, page, options.dpi, async (raster) => {
          paintBoxes(raster.surface, boxes, options.dpi / 72);
          return raster.encode();
        }),
      );
    }
  } finally {
    await doc.destroy();
  }
  checkCancelled(deps);
  deps.onProgress?.({ stage: "writing", page: 0, pages: pictures.length });
  const bytes = await deps.write(pictures, options);
  const survivors = await survivorsIn(bytes, live, deps);
  return { bytes, pages: pictures.length, boxes: boxCount, survivors };
}

/** The hidden rows a written file still gives back: through its text layer, or OCR of a fresh drawing. */
export async function survivorsIn(bytes: Uint8Array, rows: readonly MaskRow[], deps: RedactPdfDeps): Promise<MaskRow[]> {
  const doc = await deps.open(bytes);
  const texts: string[] = [];
  try {
    for (let n = 1; n <= doc.numPages; n += 1) {
      checkCancelled(deps);
      deps.onProgress?.({ stage: "checking", page: n, pages: doc.numPages });
      const page = await doc.getPage(n);
      const items = (await page.getTextContent()).items.filter(isPlaced);
      // In the library's order and in reading order: a row either reading gives back is still there.
      texts.push(joinItems(items).text, joinItems(readingItems(items)).text);
      texts.push((await page.getAnnotations()).map(annotationText).join("\n"));
      const read = await withRaster(deps, page, PDF_OCR_DPI, async (r) => deps.recognise(await r.encode()));
      texts.push(read.words.map((w) => w.text).join(" "));
    }
  } finally {
    await doc.destroy();
  }
  return findSurvivors(texts.join("\n"), rows);
}
