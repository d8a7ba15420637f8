// A scanned PDF page drawn at scanning resolution in a canvas that never joins the document.
import type { RenderablePage } from "../../intake";
import { encodeGrayPng, rgbaToGray } from "./grayPng";

/** The resolution pages are drawn at for OCR. */
export const OCR_DPI = 300;

interface DrawablePage extends RenderablePage {
  render(params: {
    canvasContext: CanvasRenderingContext2D;
    canvas: HTMLCanvasElement;
    viewport: unknown;
    background?: string;
  }): { promise: Promise<void> };
}

/** Draws the page at 300 dpi on white and encodes it as a grayscale PNG. */
export async function renderPageForOcr(page: RenderablePage): Promise<Uint8Array> {
  const drawable = page as DrawablePage;
  const viewport = drawable.getViewport({ scale: OCR_DPI / 72 });
  const width = Math.ceil(viewport.width);
  const height = Math.ceil(viewport.height);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (context === null) throw new Error("no drawing surface for the page");
  try {
    await drawable.render({ canvasContext: context, canvas, viewport, background: "#ffffff" }).promise;
    const gray = rgbaToGray(context.getImageData(0, 0, width, height).data);
    return await encodeGrayPng(width, height, gray, OCR_DPI);
  } finally {
    // Let go of the pixels at once: a page at 300 dpi is tens of megabytes.
    canvas.width = 0;
    canvas.height = 0;
  }
}
