// What the receipt says about a redacted PDF: how its pages were rebuilt, whether it can be searched,
// what the original carried that the new file does not, and what reading it back found.
import type { PdfWalk } from "../../intake/walkTypes";
import { countPhrase, listPhrase } from "../phrases";

export interface PdfReceiptFacts {
  pages: number;
  dpi: number;
  searchable: boolean;
  boxes: number;
}

/** What the original held beyond its pages' text, from its walk; each only when it had some. */
export function notCarriedOver(walk: PdfWalk | undefined): string[] {
  if (!walk) return [];
  const annotations = walk.annotations.filter((a) => a.subtype !== "Widget").length;
  const fields = walk.annotations.filter((a) => a.subtype === "Widget").length;
  const out: string[] = [];
  if (annotations > 0) out.push(countPhrase(annotations, "annotation", "annotations"));
  if (fields > 0) out.push(countPhrase(fields, "form field", "form fields"));
  if (walk.attachments.length > 0) out.push(countPhrase(walk.attachments.length, "embedded attachment", "embedded attachments"));
  if (walk.metaFinds.length > 0) out.push(countPhrase(walk.metaFinds.length, "metadata field", "metadata fields"));
  return out;
}

/** The receipt's lines for a redacted PDF that was written and read back clean. */
export function pdfReceiptLines(facts: PdfReceiptFacts, walk: PdfWalk | undefined): string[] {
  const dropped = notCarriedOver(walk);
  return [
    `pdf: ${countPhrase(facts.pages, "page", "pages")} rebuilt as images at ${facts.dpi} dpi, ${countPhrase(facts.boxes, "box", "boxes")} painted over hidden names — no text, font or object of the original is in the new file`,
    facts.searchable
      ? "pdf: searchable — an invisible text layer read by OCR from the redacted pages, never from the original's text"
      : "pdf: not searchable — the pages are pictures only",
    dropped.length > 0
      ? `pdf: not carried over: ${listPhrase(dropped)}; the document information is written new, with no XMP, outline, attachments, JavaScript, forms or annotations`
      : "pdf: the document information is written new, with no XMP, outline, attachments, JavaScript, forms or annotations",
    "pdf: read back before saving (its text, and OCR of every page drawn afresh) — none of the hidden names came back",
  ];
}
