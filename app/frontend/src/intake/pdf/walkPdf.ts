import { countWords } from "../countWords";
import { pageIsRead, PDF_REFUSED_IMAGE_ONLY, type PdfAnnotation, type PdfOcr, type PdfPage, type PdfPageProgress, type PdfWalk } from "../walkTypes";
import { accentPlacements, mayHaveLooseSpace, type AccentPlacement } from "./accentPlacement";
import { annotationRecord, attachedFileName, type LibraryAnnotation } from "./annotationRecord";
import { assembleLines, type PdfTextItem } from "./assembleLines";
import {
  attachmentWarning,
  drawnBoxWarning,
  metaFinds,
  ocrWarning,
  revisionWarning,
} from "./documentFindings";
import { countFileMarkers } from "./fileMarkers";
import { libraryWorker } from "./libraryWorker";
import { pageStatus, tooLittleText } from "./pageStatus";
import { isPasswordFailure, PdfPasswordRequired } from "./passwordRequired";
import { defaultPdfSetup, type PdfLibrary, type PdfSetup } from "./pdfSetup";
import { readScannedPage } from "./scannedPage";

type PdfDocument = Awaited<ReturnType<PdfLibrary["getDocument"]>["promise"]>;
type PdfPageProxy = Awaited<ReturnType<PdfDocument["getPage"]>>;

/**
 * What the walk opens a document with, but for the library's worker, which the caller adds where one
 * is used. The library takes over the buffer it is given, so it gets a copy unless `handOver`.
 */
export function openingOptions(library: PdfLibrary, setup: PdfSetup, bytes: Uint8Array, handOver = false) {
  return {
    data: handOver ? bytes : bytes.slice(),
    cMapUrl: setup.cMapUrl,
    cMapPacked: true,
    standardFontDataUrl: setup.standardFontDataUrl,
    isEvalSupported: false,
    // Nothing is rendered, so no font is installed in the page; metrics come from the standard font data.
    disableFontFace: true,
    ...(setup.parserFetches ? { useWorkerFetch: true } : {}),
    verbosity: library.VerbosityLevel.ERRORS,
  };
}

/**
 * Reads a PDF's text layer page by page, judging each page, and collects annotations, document
 * information, attachments and signs of earlier revisions. Rejects with `PdfPasswordRequired` when the
 * document is locked by a password to open, with the library's message when it cannot be opened
 * otherwise or a page's text or annotations cannot be read. The caller's bytes are left untouched.
 * Given `ocr`, scanned pages are rendered and read by OCR instead of refused (rejects with
 * `OcrCancelled` when the reading is stopped). With `handOver`, the library takes the caller's buffer
 * instead of a copy, leaving it empty: for a caller whose bytes are a copy of their own already.
 * `onPage` is told as the walk reaches each page.
 */
export async function walkPdf(
  bytes: Uint8Array,
  setup: PdfSetup = defaultPdfSetup(),
  ocr?: PdfOcr,
  { handOver = false, onPage }: { handOver?: boolean; onPage?: PdfPageProgress } = {},
): Promise<PdfWalk> {
  const markers = countFileMarkers(bytes);
  const library = await setup.load();
  const task = library.getDocument({
    worker: libraryWorker(library, setup.workerSrc),
    ...openingOptions(library, setup, bytes, handOver),
  });
  try {
    const doc = await task.promise.catch((error: unknown) => {
      throw isPasswordFailure(error) ? new PdfPasswordRequired() : error;
    });
    const pages: PdfPage[] = [];
    const annotations: PdfAnnotation[] = [];
    const warnings: string[] = [];
    // Files clipped to a page by an attachment annotation are embedded files as much as the document's own.
    const carriedFiles: string[] = [];
    // One page is requested ahead, so the library parses it while this one is judged.
    let ahead = doc.numPages >= 1 ? readPage(doc, 1) : null;
    for (let number = 1; ahead !== null; number += 1) {
      onPage?.(number, doc.numPages);
      const { page, items, pageAnnotations } = await ahead;
      ahead = number < doc.numPages ? quietly(readPage(doc, number + 1)) : null;
      const pageItems = textItems(items);
      // The drawing operations settle a space read before an accent; only a few pages have one.
      const text = assembleLines(pageItems, mayHaveLooseSpace(pageItems) ? await placementsOf(page, library) : []);
      // The drawing operations cost a second parse of the page; they only matter when the text is too thin.
      const status = pageStatus(text, tooLittleText(text) && (await paintsImage(page, library)));
      for (const annotation of pageAnnotations) {
        annotations.push(annotationRecord(number, annotation));
        const carried = attachedFileName(number, annotation);
        if (carried !== null) carriedFiles.push(carried);
      }
      if (status === PDF_REFUSED_IMAGE_ONLY && ocr) {
        const scanned = await readScannedPage(page, number, doc.numPages, ocr);
        warnings.push(scanned.warning);
        pages.push({ page: number, status: scanned.status, words: scanned.words, text: scanned.text, ocr: scanned.ocr });
        page.cleanup();
        continue;
      }
      if (status !== "ok") warnings.push(`Page ${number} ${status}`);
      pages.push({ page: number, status, words: countWords(text), text: status === "ok" ? text : "" });
      page.cleanup();
    }

    const finds = metaFinds(await documentInfo(doc));
    const attachments = await attachmentNames(doc);
    for (const name of carriedFiles) attachments.push(name);
    for (const warning of [
      ocrWarning(finds),
      attachmentWarning(attachments),
      drawnBoxWarning(annotations),
      revisionWarning(markers),
    ]) {
      if (warning !== null) warnings.push(warning);
    }

    const refused = pages.filter((page) => !pageIsRead(page)).length;
    const byOcr = pages.filter((page) => page.ocr !== undefined && pageIsRead(page)).length;
    return {
      pages,
      metaFinds: finds,
      annotations,
      attachments,
      warnings,
      complete: refused === 0,
      summary:
        `${pages.length} ${pages.length === 1 ? "page" : "pages"} · ${pages.length - refused} extracted · ${refused} refused` +
        (byOcr > 0 ? ` · ${byOcr} by OCR` : ""),
    };
  } finally {
    // A failed tear-down must not hide the walk's own result or failure.
    await task.destroy().catch(() => undefined);
  }
}

interface PageRead {
  page: PdfPageProxy;
  items: readonly object[];
  pageAnnotations: LibraryAnnotation[];
}

/** A page with its text items and annotations, both asked for at once. */
async function readPage(doc: PdfDocument, number: number): Promise<PageRead> {
  const page = await doc.getPage(number);
  const text = page.getTextContent();
  const annotations = quietly(page.getAnnotations({ intent: "display" }));
  // Awaited in this order, so a page whose text and annotations both fail reports the text's failure.
  const { items } = await text;
  return { page, items, pageAnnotations: (await annotations) as LibraryAnnotation[] };
}

/** Marks a promise as handled (it may be left unawaited when the walk fails first) and returns it. */
function quietly<T>(promise: Promise<T>): Promise<T> {
  promise.catch(() => undefined);
  return promise;
}

function textItems(items: readonly object[]): PdfTextItem[] {
  // Marked-content boundaries carry no string and are not text.
  return items.filter((item): item is PdfTextItem => "str" in item && "transform" in item);
}

async function placementsOf(page: PdfPageProxy, library: PdfLibrary): Promise<AccentPlacement[]> {
  try {
    const { fnArray, argsArray } = await page.getOperatorList();
    return accentPlacements(fnArray, argsArray, library.OPS.showText);
  } catch {
    // Without the drawing operations the spaces stay as the library read them.
    return [];
  }
}

async function paintsImage(page: PdfPageProxy, library: PdfLibrary): Promise<boolean> {
  const paintOps = new Set<number>([library.OPS.paintImageXObject, library.OPS.paintInlineImageXObject]);
  try {
    const { fnArray } = await page.getOperatorList();
    return fnArray.some((op) => paintOps.has(op));
  } catch {
    // Without its drawing operations the page counts as painting no image.
    return false;
  }
}

async function documentInfo(doc: PdfDocument): Promise<Record<string, unknown> | null> {
  try {
    return (await doc.getMetadata()).info as Record<string, unknown>;
  } catch {
    return null;
  }
}

async function attachmentNames(doc: PdfDocument): Promise<string[]> {
  try {
    const attachments = (await doc.getAttachments()) as Record<string, unknown> | null;
    return attachments ? Object.keys(attachments) : [];
  } catch {
    return [];
  }
}
