import { readScannedPage } from "../pdf/scannedPage";
import type { PdfWalk } from "../walkTypes";
import type { OcrAccess } from "./ocrTypes";

/**
 * Reads a page image (PNG, JPEG, TIFF: the first page of a TIFF) as a one-page scanned document, in
 * the walk shape a scanned PDF page gets, so intake, review and export treat both alike.
 */
export async function readImage(bytes: Uint8Array, ocr: OcrAccess): Promise<PdfWalk> {
  const image = bytes.slice();
  const scanned = await readScannedPage({ getViewport: () => ({ width: 0, height: 0 }) }, 1, 1, {
    ...ocr,
    render: async () => image,
  });
  const read = scanned.ocr !== undefined && scanned.status.startsWith("read by OCR");
  return {
    pages: [{ page: 1, status: scanned.status, words: scanned.words, text: scanned.text, ...(scanned.ocr ? { ocr: scanned.ocr } : {}) }],
    metaFinds: [],
    annotations: [],
    attachments: [],
    warnings: [scanned.warning],
    complete: read,
    summary: `1 pages · ${read ? 1 : 0} extracted · ${read ? 0 : 1} refused${read ? " · 1 by OCR" : ""}`,
  };
}
