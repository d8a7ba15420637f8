import type { DocxItem, DocxWalk, PdfWalk } from "../../intake/walkTypes";

const FORENSIC_KINDS = new Set(["deleted", "inserted", "comment", "alt-text"]);
export const SUMMARY_ROWS = 12;
const SHOWN_CHARS = 34;

/** One line of a read-summary group: the shown text (cut), its full text and its label. */
export interface SummaryLine {
  shown: string;
  full: string;
  label: string;
}

/** Word walk items a conversion tool would drop silently: changes, comments, alt text, hidden text. */
export function forensicFinds(docx: DocxWalk | undefined): SummaryLine[] {
  if (!docx) return [];
  return docx.items
    .filter((item) => FORENSIC_KINDS.has(item.kind) || item.hidden === true)
    .map((item: DocxItem) => ({
      shown: item.text.slice(0, SHOWN_CHARS),
      full: item.text,
      label: (item.hidden ? "hidden text" : item.kind) + (item.author ? ` · ${item.author}` : ""),
    }));
}

/** How many walk items come from the document-property parts. */
export function propertyCount(docx: DocxWalk | undefined): number {
  return docx ? docx.items.filter((item) => item.part.startsWith("docProps/")).length : 0;
}

/** PDF metadata finds and annotations with a value. */
export function pdfValues(pdf: PdfWalk | undefined): SummaryLine[] {
  if (!pdf) return [];
  const lines: SummaryLine[] = pdf.metaFinds.map((find) => ({
    shown: find.value.slice(0, SHOWN_CHARS),
    full: find.value,
    label: find.key.toLowerCase(),
  }));
  for (const note of pdf.annotations) {
    if (note.value === undefined) continue;
    const value = Array.isArray(note.value) ? note.value.join(", ") : String(note.value);
    if (value === "") continue;
    lines.push({
      shown: value.slice(0, SHOWN_CHARS),
      full: value,
      label: note.field ? `form: ${note.field}` : note.subtype.toLowerCase(),
    });
  }
  return lines;
}

/** The read-summary sentence; null for the sample. */
export function bodyLine(
  record: { sample?: boolean; words?: number; docx?: DocxWalk; pdf?: PdfWalk; hiddenPassages?: readonly unknown[] },
  format: (n: number) => string,
): string | null {
  if (record.sample) return null;
  const words = record.words ?? 0;
  let line = `${format(words)} ${words === 1 ? "word" : "words"} of body text`;
  const parts = record.docx?.inventory.scanned.length ?? 0;
  if (record.docx) line += ` · ${format(parts)} document ${parts === 1 ? "part" : "parts"} scanned`;
  else if (record.pdf) line += ` · ${record.pdf.summary}`;
  const hidden = record.hiddenPassages?.length ?? 0;
  if (hidden > 0) line += ` · ${format(hidden)} hidden ${hidden === 1 ? "passage" : "passages"} read`;
  return line + ".";
}
