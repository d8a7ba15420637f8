import { judgeOcrPage, readingPageLabel } from "../ocr/ocrPage";
import { OcrCancelled } from "../ocr/ocrTypes";
import {
  type PdfOcr,
  type PdfPageOcr,
  type PdfPageStatus,
  type RenderablePage,
  readByOcrStatus,
} from "../walkTypes";

/** A scanned page after OCR: its status, its text when trusted, and the warning it adds. */
export interface ScannedPage {
  status: PdfPageStatus;
  text: string;
  words: number;
  ocr?: PdfPageOcr;
  warning: string;
}

export function ocrReadWarning(page: number): string {
  return `Page ${page} read by OCR — check the redacted copy against the page image`;
}

function failureText(error: unknown): string {
  return error instanceof Error ? error.message || error.name : String(error);
}

/**
 * Renders a scanned page and has it read. A page OCR reads well joins the text; one it cannot read
 * (no words, too low a confidence, a failure) stays refused with the reason. Rejects only with
 * `OcrCancelled`, when the document was removed.
 */
export async function readScannedPage(
  page: RenderablePage,
  number: number,
  total: number,
  ocr: PdfOcr,
): Promise<ScannedPage> {
  if (ocr.cancelled?.()) throw new OcrCancelled();
  ocr.onProgress?.(readingPageLabel(number, total));
  let reading;
  try {
    reading = judgeOcrPage(await ocr.recognise(await ocr.render(page, number)));
  } catch (error) {
    if (error instanceof OcrCancelled) throw error;
    const status: PdfPageStatus = `refused: image-only (scan?) — OCR failed: ${failureText(error)}`;
    return { status, text: "", words: 0, warning: `Page ${number} ${status}` };
  }
  const ocrFacts = { meanConfidence: reading.meanConfidence, unsure: reading.unsure };
  if (reading.refusal !== undefined) {
    const status: PdfPageStatus = `refused: image-only (scan?) — ${reading.refusal}`;
    return { status, text: "", words: reading.words, ocr: ocrFacts, warning: `Page ${number} ${status}` };
  }
  return {
    status: readByOcrStatus(reading.meanConfidence),
    text: reading.text,
    words: reading.words,
    ocr: ocrFacts,
    warning: ocrReadWarning(number),
  };
}
