import type { PdfAnnotation, PdfMetaFind } from "../walkTypes";
import type { FileMarkers } from "./fileMarkers";

/** Document information keys reported, in the order they are reported. */
export const PDF_META_KEYS = ["Author", "Creator", "Producer", "Title", "Subject", "Keywords"] as const;

const OCR_TOOLS = /paper capture|clearscan|abbyy|finereader|tesseract|ocr/i;
const DRAWN_BOX_SUBTYPES = new Set(["Square", "Ink", "Highlight"]);

/** The information fields that are set and non-empty, in the fixed key order. */
export function metaFinds(info: Readonly<Record<string, unknown>> | null | undefined): PdfMetaFind[] {
  const finds: PdfMetaFind[] = [];
  for (const key of PDF_META_KEYS) {
    const value = info?.[key];
    if (typeof value === "string" && value !== "") finds.push({ key, value });
  }
  return finds;
}

/** The warning that the text layer came from character recognition, or null. */
export function ocrWarning(finds: readonly PdfMetaFind[]): string | null {
  const producer = finds.find((find) => find.key === "Producer")?.value;
  const creator = finds.find((find) => find.key === "Creator")?.value;
  if (!OCR_TOOLS.test(`${producer ?? ""} ${creator ?? ""}`)) return null;
  const tool = (producer ?? creator ?? "").trim();
  return `Text layer appears to be OCR output (${tool}) — review against the page images.`;
}

/** The warning that embedded files were not read, or null. */
export function attachmentWarning(attachments: readonly string[]): string | null {
  return attachments.length > 0 ? `${attachments.length} embedded attachment(s) present, not scanned.` : null;
}

/** The warning that drawn boxes may pass for redactions, or null. */
export function drawnBoxWarning(annotations: readonly PdfAnnotation[]): string | null {
  const boxes = annotations.filter((annotation) => DRAWN_BOX_SUBTYPES.has(annotation.subtype)).length;
  return boxes > 0 ? `${boxes} drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.` : null;
}

/** The warning that earlier revisions may survive inside the file, or null. */
export function revisionWarning({ headers, eofMarkers }: FileMarkers): string | null {
  if (headers <= 1 && eofMarkers <= 2) return null;
  return `File contains ${headers} PDF header(s) / ${eofMarkers} EOF marker(s) — possible prior revisions inside the file.`;
}
