import type { PdfAnnotation } from "../walkTypes";

/** The fields the walker reads from an annotation as the PDF library gives it for display. */
export interface LibraryAnnotation {
  subtype?: unknown;
  fieldName?: unknown;
  fieldValue?: unknown;
  contentsObj?: { str?: unknown } | null;
  /** The file a FileAttachment annotation carries. */
  file?: { filename?: unknown } | null;
}

/**
 * The name of the file an attachment annotation carries, or null for any other annotation. A file
 * without a usable name is still a file: it gets a name that says where it is.
 */
export function attachedFileName(page: number, annotation: LibraryAnnotation): string | null {
  if (annotation.subtype !== "FileAttachment") return null;
  return nonEmptyString(annotation.file?.filename) ?? `unnamed attachment on page ${page}`;
}

/** Turns one library annotation into the walker's record: subtype, field name, and value or note text. */
export function annotationRecord(page: number, annotation: LibraryAnnotation): PdfAnnotation {
  const record: PdfAnnotation = { page, subtype: typeof annotation.subtype === "string" ? annotation.subtype : "" };
  if (typeof annotation.fieldName === "string" && annotation.fieldName !== "") record.field = annotation.fieldName;
  const value = fieldValue(annotation.fieldValue) ?? nonEmptyString(annotation.contentsObj?.str);
  if (value !== undefined) record.value = value;
  return record;
}

function fieldValue(value: unknown): string | string[] | undefined {
  if (Array.isArray(value)) {
    const entries = value.filter((entry): entry is string => typeof entry === "string");
    return entries.some((entry) => entry !== "") ? entries : undefined;
  }
  return nonEmptyString(value);
}

function nonEmptyString(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}
