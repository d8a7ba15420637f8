import { pageIsRead, pageReadByOcr, type DocxWalk, type PdfWalk } from "../intake/walkTypes";
import { KEPT_BEYOND_BODY } from "./docx/keptParts";
import { countPhrase, listPhrase } from "./phrases";

export type SourceFormat = "docx" | "pdf" | "text";

/** What of the original file is, and is not, in a text-only export. */
export interface ScopeStatement {
  /** What was read out of the file but is not in the export. */
  channels: string[];
  /** What is in the file but was not extracted. */
  unread: string[];
  /** The export screen's warning; empty for plain text. */
  headline: string;
  receiptLine: string;
}

/** The counts a scope statement is made from; a format reads only its own. */
export interface ScopeCounts {
  /** Word: the item kinds the walk found. */
  itemKinds?: Iterable<string>;
  /**
   * Word: item kinds whose text went through the entity table with the body, though this export
   * leaves it out (the headers, footers and notes the Word copy keeps).
   */
  detectedKinds?: Iterable<string>;
  /** Word: binary-flagged, unrecognised and invalid parts together. */
  unreadParts?: number;
  /** PDF: document information fields that are set. */
  metaFields?: number;
  /** PDF: annotations that carry a value. */
  annotationValues?: number;
  attachments?: number;
  refusedPages?: number;
  /** PDF: numbers of the pages whose text was read by OCR from their images. */
  ocrPages?: readonly number[];
}

/** "Page 2 was read by OCR …" or "Pages 1 and 3 were read by OCR …"; empty when none was. */
export function ocrPagesSentence(pages: readonly number[]): string {
  if (pages.length === 0) return "";
  const which = pages.length === 1 ? `Page ${pages[0]} was` : `Pages ${listPhrase(pages.map(String))} were`;
  return ` ${which} read by OCR from the page image — OCR can misread, so check the redacted text against the original.`;
}

// Word item kinds that leave the export as separate channels, in the order the statement lists them.
const DOCX_CHANNELS: ReadonlyArray<readonly [string, string]> = [
  ["comment", "comments"],
  ["deleted", "tracked deletions"],
  ["header", "headers"],
  ["footer", "footers"],
  ["footnote", "footnotes"],
  ["endnote", "endnotes"],
  ["alt-text", "image alt-text"],
  ["properties", "document properties"],
  ["customXml", "custom XML data"],
  ["glossary", "glossary entries"],
];

/** Builds the scope statement of a document of the given format and name from its counts. */
export function describeScope(format: SourceFormat, name: string, counts: ScopeCounts = {}): ScopeStatement {
  const fileName = name === "" ? "the original file" : name;
  if (format === "text") {
    return {
      channels: [],
      unread: [],
      headline: "",
      receiptLine: `scope: TEXT ONLY — the whole file was read as text; this export is that text with the listed spans masked, written out as a new file. Nothing of ${fileName} itself is carried over.`,
    };
  }
  const channels: string[] = [];
  const unread: string[] = [];
  const detected: string[] = [];
  if (format === "docx") {
    const kinds = new Set(counts.itemKinds ?? []);
    const checked = new Set(counts.detectedKinds ?? []);
    for (const [kind, label] of DOCX_CHANNELS) {
      if (!kinds.has(kind)) continue;
      channels.push(label);
      if (checked.has(kind)) detected.push(label);
    }
    const parts = counts.unreadParts ?? 0;
    if (parts !== 0) {
      unread.push(`${countPhrase(parts, "part", "parts")} (embedded objects, media, macros, or parts that could not be read)`);
    }
  } else {
    const meta = counts.metaFields ?? 0;
    const values = counts.annotationValues ?? 0;
    if (meta !== 0) channels.push(countPhrase(meta, "metadata field", "metadata fields"));
    if (values !== 0) channels.push(countPhrase(values, "annotation or form value", "annotations or form values"));
    const attachments = counts.attachments ?? 0;
    const refused = counts.refusedPages ?? 0;
    if (attachments !== 0) unread.push(countPhrase(attachments, "embedded attachment", "embedded attachments"));
    if (refused !== 0) {
      unread.push(`${countPhrase(refused, "page", "pages")} with no usable text layer (scanned image or broken fonts)`);
    }
  }
  const subject = format === "docx" ? "body text" : "page text";
  const readOut = channels.length ? ` Read out of it but NOT in this export: ${listPhrase(channels)} — ${tableClause(channels, detected)}.` : "";
  const notExtracted = unread.length ? ` Present in the file but not extracted: ${listPhrase(unread)}.` : "";
  const byOcr = format === "pdf" ? ocrPagesSentence(counts.ocrPages ?? []) : "";
  return {
    channels,
    unread,
    headline:
      `This export is text only — the document's ${subject}, written out as a new file, so nothing from the original container can be hiding inside it.` +
      readOut +
      notExtracted +
      byOcr +
      ` The original ${fileName} on your disk is untouched and still carries every bit of it. Send this redacted text — never the original file.`,
    receiptLine:
      `scope: TEXT ONLY — a newly written plain-text file holding the ${subject}; no part of ${fileName} is carried over.` +
      readOut +
      notExtracted +
      byOcr +
      ` The original ${fileName} on disk is unchanged and still contains everything.`,
  };
}

// Which of the channels left out of the text export went through the entity table all the same.
function tableClause(channels: readonly string[], detected: readonly string[]): string {
  if (detected.length === 0) return "none of that went through the entity table";
  if (detected.length === channels.length) return "all of it went through the entity table with the body, and the Word copy keeps it, masked with its rows";
  const rest = channels.filter((c) => !detected.includes(c));
  return `${listPhrase(detected)} went through the entity table with the body, and the Word copy keeps them, masked with its rows; ${listPhrase(rest)} did not`;
}

/** The scope statement of a record, from its walk: Word when it has `docx`, else PDF when it has `pdf`. */
export function scopeOfRecord(record: { name?: string; docx?: DocxWalk; pdf?: PdfWalk; keptPartsDetected?: boolean }): ScopeStatement {
  const name = record.name ?? "";
  if (record.docx) {
    const inv = record.docx.inventory;
    return describeScope("docx", name, {
      itemKinds: record.docx.items.map((item) => item.kind),
      detectedKinds: record.keptPartsDetected ? KEPT_BEYOND_BODY : [],
      unreadParts: inv.binaryFlagged.length + inv.unrecognized.length + inv.invalid.length,
    });
  }
  if (record.pdf) {
    const pdf = record.pdf;
    return describeScope("pdf", name, {
      metaFields: pdf.metaFinds.length,
      annotationValues: pdf.annotations.filter((a) => hasValue(a.value)).length,
      attachments: pdf.attachments.length,
      refusedPages: pdf.pages.filter((p) => !pageIsRead(p)).length,
      ocrPages: pdf.pages.filter(pageReadByOcr).map((p) => p.page),
    });
  }
  return describeScope("text", name);
}

function hasValue(value: string | string[] | undefined): boolean {
  return Array.isArray(value) ? value.length > 0 : value !== undefined && value !== "";
}
