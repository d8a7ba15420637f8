// Scanned pages read by the host: drawn in the page, read by Tesseract on the host's OCR thread.
import type { OcrResult, PdfOcr } from "../../intake";
import { INSIDE_HOST, invokeHost } from "../engine/hostBridge";
import { toBase64 } from "./base64";
import { renderPageForOcr } from "./renderPage";

/** Reads one encoded page image in the host; rejects with the host's one-line message. */
export async function recognisePageInHost(image: Uint8Array, page?: number): Promise<OcrResult> {
  try {
    return (await invokeHost("ocr_page", { image: toBase64(image), page: page ?? null })) as OcrResult;
  } catch (failure) {
    throw failure instanceof Error ? failure : new Error(String(failure));
  }
}

/** How one document's reading reports progress and learns it was removed. */
export interface ReadingWatch {
  onProgress?: (label: string) => void;
  cancelled?: () => boolean;
}

/** OCR for intake inside the host; none in developer preview, where scans stay held. */
export function pageOcr(watch: ReadingWatch = {}): PdfOcr | undefined {
  if (!INSIDE_HOST) return undefined;
  return { render: renderPageForOcr, recognise: recognisePageInHost, ...watch };
}
