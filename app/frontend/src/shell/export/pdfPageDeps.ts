// The redacted PDF's work as the window does it: the PDF library draws the pages in canvases that never
// join the document, the host reads them by OCR and writes the new file from the pictures.
import type { OcrResult } from "../../intake/ocr/ocrTypes";
import { libraryWorker } from "../../intake/pdf/libraryWorker";
import { defaultPdfSetup, type PdfLibrary } from "../../intake/pdf/pdfSetup";
import type { PageRaster, PdfDocumentLike, PdfPageLike, RedactPdfDeps, RedactPdfOptions } from "../../export/pdf";
import { invokeHost, settleReply } from "../engine/hostBridge";
import { encodePng } from "../ocr/grayPng";
import { recognisePageInHost } from "../ocr/pageOcr";
import { pageSamples } from "./pagePixels";

interface DrawablePage extends PdfPageLike {
  getViewport(params: { scale: number }): { width: number; height: number; convertToViewportPoint(x: number, y: number): number[] };
  render(params: Record<string, unknown>): { promise: Promise<void> };
}

async function openDocument(library: PdfLibrary, bytes: Uint8Array): Promise<PdfDocumentLike> {
  const setup = defaultPdfSetup();
  const task = library.getDocument({
    worker: libraryWorker(library, setup.workerSrc),
    data: bytes.slice(),
    cMapUrl: setup.cMapUrl,
    cMapPacked: true,
    standardFontDataUrl: setup.standardFontDataUrl,
    isEvalSupported: false,
    // Glyphs are drawn from their outlines: no font is installed in the page.
    disableFontFace: true,
    verbosity: library.VerbosityLevel.ERRORS,
  });
  const doc = await task.promise;
  return {
    numPages: doc.numPages,
    getPage: (n) => doc.getPage(n) as unknown as Promise<PdfPageLike>,
    destroy: () => task.destroy(),
  };
}

// Encoded here rather than by the canvas: the window's own PNG encoder holds the page's thread for
// seconds on a page at 300 dpi, while this one deflates in a stream off it.
async function pngOf(canvas: HTMLCanvasElement, context: CanvasRenderingContext2D, dpi: number): Promise<Uint8Array> {
  const { samples, channels } = pageSamples(context.getImageData(0, 0, canvas.width, canvas.height).data);
  return encodePng(canvas.width, canvas.height, samples, channels, dpi);
}

async function drawPage(library: PdfLibrary, page: PdfPageLike, dpi: number): Promise<PageRaster> {
  const drawable = page as DrawablePage;
  const viewport = drawable.getViewport({ scale: dpi / 72 });
  const canvas = document.createElement("canvas");
  canvas.width = Math.ceil(viewport.width);
  canvas.height = Math.ceil(viewport.height);
  // A canvas kept in memory, as the OCR pages are: an accelerated one is no faster here and not everywhere drawn.
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (context === null) throw new Error("no drawing surface for the page");
  // Every annotation and field the page shows is drawn into the picture, so nothing painted on top of
  // it later could hide a box, and OCR reads what they show.
  await drawable.render({
    canvasContext: context,
    canvas,
    viewport,
    background: "#ffffff",
    intent: "display",
    annotationMode: library.AnnotationMode.ENABLE,
  }).promise;
  return {
    surface: context,
    encode: () => pngOf(canvas, context, dpi),
    release: () => {
      canvas.width = 0;
      canvas.height = 0;
    },
  };
}

/** Hands the pictures to the host's writer and answers the file it wrote. */
export async function writeInHost(pictures: Uint8Array[], options: RedactPdfOptions): Promise<Uint8Array> {
  const { path } = (await invokeHost("pdfout_upload", {
    sizes: pictures.map((p) => p.length),
    dpi: options.dpi,
    searchable: options.searchable,
  })) as { path: string };
  // One buffer, not a Blob of parts: the window's engine cannot hand a Blob body to the host's scheme.
  const body = new Uint8Array(pictures.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of pictures) {
    body.set(p, at);
    at += p.length;
  }
  const response = await fetch(path, {
    method: "POST",
    body: body as BodyInit,
    headers: { "Content-Type": "application/octet-stream" },
    cache: "no-store",
  });
  if (response.ok && response.headers.get("Content-Type") === "application/pdf") return new Uint8Array(await response.arrayBuffer());
  settleReply(await response.text());
  throw new Error("pdf: the host answered without a file");
}

// Text widths in the sans face the window has for Helvetica, the face most documents are set in.
function sansMeasure(): ((text: string) => number) | undefined {
  const context = document.createElement("canvas").getContext("2d");
  if (context === null) return undefined;
  context.font = "100px Helvetica, 'Nimbus Sans', 'Liberation Sans', Arial, sans-serif";
  return (text) => context.measureText(text).width;
}

/** The live pieces; `recognise` and `write` go to the host. */
export async function pagePdfDeps(): Promise<RedactPdfDeps> {
  const library = await defaultPdfSetup().load();
  return {
    measure: sansMeasure(),
    open: (bytes) => openDocument(library, bytes),
    draw: (page, dpi) => drawPage(library, page, dpi),
    recognise: (png: Uint8Array): Promise<OcrResult> => recognisePageInHost(png),
    write: writeInHost,
  };
}
