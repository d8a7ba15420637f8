// Documents that can leave in their own format beside (or instead of) their redacted text, keyed by
// source format. Each format names the file it makes and how it is built from the kept original.
import { scopeFormat, type OwnFormatFile } from "../../export/ownFormat";
import type { ExportRecord } from "../../export";
import { rebuildDocx } from "../../export";
import { DEFAULT_PDF_DPI, redactPdf } from "../../export/pdf";
import { pagePdfDeps } from "./pdfPageDeps";
import { redactedPdfName } from "./redactedPdfView";

/** What building one document in its own format gives: the file's bytes, or the names it still gives back. */
export type OwnFormatResult = { ok: true; name: string; bytes: Uint8Array } | { ok: false; survivors: string[] };

export interface OwnFormatBuilder {
  /** With its dot: ".pdf". */
  extension: string;
  /** What the bulk bar calls such a document: "PDF". */
  label: string;
  /** The file name proposed for the document `name`. */
  fileName(name: string): string;
  build(record: ExportRecord, source: Uint8Array): Promise<OwnFormatResult>;
}

/** Builders by source format; a format without one leaves as text only. */
export const OWN_FORMATS: Partial<Record<string, OwnFormatBuilder>> = {
  pdf: {
    extension: ".pdf",
    label: "PDF",
    fileName: redactedPdfName,
    build: async (record, source) => {
      const built = await redactPdf(source, record.entities ?? [], { dpi: DEFAULT_PDF_DPI, searchable: true }, await pagePdfDeps());
      if (built.survivors.length > 0) return { ok: false, survivors: built.survivors.map((r) => r.text) };
      return { ok: true, name: redactedPdfName(record.name), bytes: built.bytes };
    },
  },
  docx: {
    extension: ".docx",
    label: "Word document",
    fileName: redactedDocxName,
    build: async (record, source) => {
      // Pictures are replaced, as the export screen does unless the user keeps them there.
      const built = await rebuildDocx(source, record.entities ?? []);
      if (!built.ok) return { ok: false, survivors: [] };
      return { ok: true, name: redactedDocxName(record.name), bytes: built.bytes };
    },
  },
};

function redactedDocxName(name: string): string {
  return `${name.replace(/\.docx$/i, "")}.redacted.docx`;
}

/** The builder for a record's source format, when there is one. */
export function ownFormatOf(record: { docx?: unknown; pdf?: unknown }): OwnFormatBuilder | undefined {
  return OWN_FORMATS[scopeFormat(record)];
}

/**
 * Builds, one after another, every record of `records` that has a builder and a kept original. Files
 * that give back a hidden name stay out (their text still goes); their names are answered.
 */
export async function buildOwnFormatFiles(
  records: readonly ExportRecord[],
  sourceOf: (id: string) => Uint8Array | undefined,
  onProgress: (done: number, total: number) => void,
): Promise<{ files: Map<string, OwnFormatFile>; keptOut: string[] }> {
  const todo = records.filter((r) => ownFormatOf(r) && sourceOf(r.id));
  const files = new Map<string, OwnFormatFile>();
  const keptOut: string[] = [];
  for (const [i, record] of todo.entries()) {
    onProgress(i, todo.length);
    const builder = ownFormatOf(record)!;
    const built = await builder.build(record, sourceOf(record.id)!);
    if (built.ok) files.set(record.id, { extension: builder.extension, bytes: built.bytes });
    else keptOut.push(record.name);
  }
  return { files, keptOut };
}

/** Whether intake should keep the record's bytes for its own-format export. */
export function leavesInOwnFormat(record: { docx?: unknown; pdf?: unknown }): boolean {
  return ownFormatOf(record) !== undefined;
}
