// Scanned pages read by the host: drawn in the page, read by Tesseract on the host's OCR thread.
import type { OcrResult, PdfOcr } from "../../intake";
import { INSIDE_HOST, invokeHost, settleReply } from "../engine/hostBridge";
import { renderPageForOcr } from "./renderPage";

/**
 * Reads one encoded page image in the host; rejects with the host's one-line message. The image goes
 * as raw bytes in a POST to the app's own scheme, under a path the host issues for this image alone:
 * measured in the window, that is faster than base64 text through the bridge.
 */
export async function recognisePageInHost(image: Uint8Array, page?: number): Promise<OcrResult> {
  try {
    const { path } = (await invokeHost("ocr_upload", { page: page ?? null })) as { path: string };
    const response = await fetch(path, {
      method: "POST",
      body: image as BodyInit,
      headers: { "Content-Type": "application/octet-stream" },
      cache: "no-store",
    });
    return settleReply(await response.text()) as OcrResult;
  } catch (failure) {
    throw failure instanceof Error ? failure : new Error(String(failure));
  }
}

/** How one document's reading reports progress and learns it was removed. */
export interface ReadingWatch {
  onProgress?: (label: string) => void;
  /** Told as a PDF's walk reaches each page. */
  onPage?: (page: number, pages: number) => void;
  cancelled?: () => boolean;
}

/** OCR for intake inside the host; none in developer preview, where scans stay held. */
export function pageOcr(watch: ReadingWatch = {}): PdfOcr | undefined {
  if (!INSIDE_HOST) return undefined;
  return { render: renderPageForOcr, recognise: recognisePageInHost, onProgress: watch.onProgress, cancelled: watch.cancelled };
}
