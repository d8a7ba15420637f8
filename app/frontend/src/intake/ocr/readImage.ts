import { readScannedPage } from "../pdf/scannedPage";
import type { PdfPage, PdfWalk } from "../walkTypes";
import type { OcrAccess } from "./ocrTypes";
import { isTiff, tiffPageCount } from "./tiffPages";

/**
 * Reads a page image (PNG, JPEG, or every page of a TIFF) as a scanned document, in the walk shape a
 * scanned PDF gets, so intake, review and export treat both alike.
 */
export async function readImage(bytes: Uint8Array, ocr: OcrAccess): Promise<PdfWalk> {
  const image = bytes.slice();
  const total = isTiff(image) ? tiffPageCount(image) : 1;
  const pages: PdfPage[] = [];
  const warnings: string[] = [];
  for (let index = 0; index < total; index++) {
    const scanned = await readScannedPage({ getViewport: () => ({ width: 0, height: 0 }) }, index + 1, total, {
      ...ocr,
      render: async () => image,
      // Only a TIFF has pages beyond the first; a single picture is sent as it is.
      recognise: (picture) => (total > 1 ? ocr.recognise(picture, index) : ocr.recognise(picture)),
    });
    pages.push({ page: index + 1, status: scanned.status, words: scanned.words, text: scanned.text, ...(scanned.ocr ? { ocr: scanned.ocr } : {}) });
    warnings.push(scanned.warning);
  }
  const read = pages.filter((page) => page.status.startsWith("read by OCR")).length;
  const refused = total - read;
  return {
    pages,
    metaFinds: [],
    annotations: [],
    attachments: [],
    warnings,
    complete: refused === 0,
    summary: `${total} ${total === 1 ? "page" : "pages"} · ${read} extracted · ${refused} refused` + (read > 0 ? ` · ${read} by OCR` : ""),
  };
}
