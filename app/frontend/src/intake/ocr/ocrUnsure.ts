import { toOneForm } from "../../strip/text/oneForm";
import { pageIsRead, type PdfWalk } from "../walkTypes";

/** What stands between two read pages in the document text. */
export const PAGE_SEPARATOR = "\n\n";

/**
 * Where the words OCR read with low confidence stand in the document text that intake builds from
 * the walk: the read pages joined by `PAGE_SEPARATOR`, in one form (`toOneForm`). Offsets are UTF-16,
 * end exclusive, in reading order.
 */
export function ocrUnsureSpans(pdf: Pick<PdfWalk, "pages"> | undefined): Array<[number, number]> {
  const spans: Array<[number, number]> = [];
  let offset = 0;
  let first = true;
  for (const page of pdf?.pages ?? []) {
    if (!pageIsRead(page)) continue;
    if (!first) offset += PAGE_SEPARATOR.length;
    first = false;
    for (const word of page.ocr?.unsure ?? []) spans.push([offset + word.start, offset + word.end]);
    // A text-layer page may change length when put in the one form; OCR pages are in it already.
    offset += toOneForm(page.text).length;
  }
  return spans;
}
