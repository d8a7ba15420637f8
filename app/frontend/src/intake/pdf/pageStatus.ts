import {
  PDF_REFUSED_GARBLED,
  PDF_REFUSED_IMAGE_ONLY,
  PDF_REFUSED_NO_TEXT,
  type PdfPageStatus,
} from "../walkTypes";
import { garbleRatio } from "./garbleRatio";

// Fewer visible characters than this is no text layer worth trusting.
const MIN_VISIBLE_CHARS = 3;
const MAX_GARBLE_RATIO = 0.05;

/** Whether the page's text is too thin to stand alone, so that painting an image decides its refusal. */
export function tooLittleText(text: string): boolean {
  return text.replace(/\s/g, "").length < MIN_VISIBLE_CHARS;
}

/** Judges a page from its assembled text and whether it paints an image (which only counts for a page with too little text). */
export function pageStatus(text: string, paintsImage: boolean): PdfPageStatus {
  if (tooLittleText(text)) {
    return paintsImage ? PDF_REFUSED_IMAGE_ONLY : PDF_REFUSED_NO_TEXT;
  }
  if (garbleRatio(text) > MAX_GARBLE_RATIO) return PDF_REFUSED_GARBLED;
  return "ok";
}
