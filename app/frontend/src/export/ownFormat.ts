// The bulk setting for documents that can leave in their own format (a PDF as a PDF), whatever that
// format is: text only, the document beside its text, or the document instead of its text.
import type { SourceFormat } from "./scope";

export type OwnFormatMode = "text" | "beside" | "instead";

export const OWN_FORMAT_MODES: ReadonlyArray<{ mode: OwnFormatMode; label: string }> = [
  { mode: "text", label: "Redacted text only" },
  { mode: "beside", label: "Documents in their own format beside their text" },
  { mode: "instead", label: "Documents in their own format instead of their text" },
];

/** A record's source format: Word when it has a Word walk, else PDF with a PDF walk, else text. */
export function scopeFormat(record: { docx?: unknown; pdf?: unknown }): SourceFormat {
  if (record.docx) return "docx";
  if (record.pdf) return "pdf";
  return "text";
}

/** A document built in its own format for the archive, by record id. */
export interface OwnFormatFile {
  /** With its dot: ".pdf". */
  extension: string;
  bytes: Uint8Array;
}

export interface OwnFormatFiles {
  mode: OwnFormatMode;
  files: ReadonlyMap<string, OwnFormatFile>;
}

/** The entry name of a document in its own format, beside its text entry "x.redacted.txt". */
export function ownFormatEntryName(textEntry: string, extension: string): string {
  return `${textEntry.replace(/\.redacted\.txt$/, "")}.redacted${extension}`;
}
