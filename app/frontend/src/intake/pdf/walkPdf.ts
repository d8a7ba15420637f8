import { countWords } from "../countWords";
import type { PdfAnnotation, PdfPage, PdfWalk } from "../walkTypes";
import { annotationRecord, type LibraryAnnotation } from "./annotationRecord";
import { assembleLines, type PdfTextItem } from "./assembleLines";
import {
  attachmentWarning,
  drawnBoxWarning,
  metaFinds,
  ocrWarning,
  revisionWarning,
} from "./documentFindings";
import { countFileMarkers } from "./fileMarkers";
import { pageStatus } from "./pageStatus";
import { defaultPdfSetup, type PdfLibrary, type PdfSetup } from "./pdfSetup";

type PdfDocument = Awaited<ReturnType<PdfLibrary["getDocument"]>["promise"]>;
type PdfPageProxy = Awaited<ReturnType<PdfDocument["getPage"]>>;

/**
 * Reads a PDF's text layer page by page, judging each page, and collects annotations, document
 * information, attachments and signs of earlier revisions. Rejects with the library's message when
 * the document cannot be opened (including "No password given") or a page's text or annotations
 * cannot be read. The caller's bytes are left untouched.
 */
export async function walkPdf(bytes: Uint8Array, setup: PdfSetup = defaultPdfSetup()): Promise<PdfWalk> {
  const markers = countFileMarkers(bytes);
  const library = await setup.load();
  library.GlobalWorkerOptions.workerSrc = setup.workerSrc;
  const task = library.getDocument({
    // The library takes over the buffer it is given, so it gets a copy.
    data: bytes.slice(),
    cMapUrl: setup.cMapUrl,
    cMapPacked: true,
    standardFontDataUrl: setup.standardFontDataUrl,
    isEvalSupported: false,
    // Nothing is rendered, so no font is installed in the page; metrics come from the standard font data.
    disableFontFace: true,
    verbosity: library.VerbosityLevel.ERRORS,
  });
  try {
    const doc = await task.promise;
    const pages: PdfPage[] = [];
    const annotations: PdfAnnotation[] = [];
    const warnings: string[] = [];
    for (let number = 1; number <= doc.numPages; number += 1) {
      const page = await doc.getPage(number);
      const text = assembleLines(textItems((await page.getTextContent()).items));
      const status = pageStatus(text, await paintsImage(page, library));
      if (status !== "ok") warnings.push(`Page ${number} ${status}`);
      const pageAnnotations = (await page.getAnnotations({ intent: "display" })) as LibraryAnnotation[];
      for (const annotation of pageAnnotations) annotations.push(annotationRecord(number, annotation));
      pages.push({ page: number, status, words: countWords(text), text: status === "ok" ? text : "" });
      page.cleanup();
    }

    const finds = metaFinds(await documentInfo(doc));
    const attachments = await attachmentNames(doc);
    for (const warning of [
      ocrWarning(finds),
      attachmentWarning(attachments),
      drawnBoxWarning(annotations),
      revisionWarning(markers),
    ]) {
      if (warning !== null) warnings.push(warning);
    }

    const refused = pages.filter((page) => page.status !== "ok").length;
    return {
      pages,
      metaFinds: finds,
      annotations,
      attachments,
      warnings,
      complete: refused === 0,
      summary: `${pages.length} pages · ${pages.length - refused} extracted · ${refused} refused`,
    };
  } finally {
    // A failed tear-down must not hide the walk's own result or failure.
    await task.destroy().catch(() => undefined);
  }
}

function textItems(items: readonly object[]): PdfTextItem[] {
  // Marked-content boundaries carry no string and are not text.
  return items.filter((item): item is PdfTextItem => "str" in item && "transform" in item);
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
