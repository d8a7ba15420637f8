// Documents that leave the bulk archive in their own format: which source formats do is the user's
// setting; how each format is rebuilt is a writer per format. A format without a writer, or one the
// setting leaves off, goes as its redacted text.
import { bulkSummaryOf, heldReason, rebuildDocx, type ExportRecord, type OwnFormatCopy, type SourceFormat } from "../../export";
import { sourceBytes } from "./sourceFiles";

/** Rebuilds one record in its own format; fails with a message the bundle's error row shows. */
export type OwnFormatWriter = (record: ExportRecord) => Promise<OwnFormatCopy>;

/** The source format of a record, as review and export tell it. */
export function sourceFormatOf(record: ExportRecord): SourceFormat {
  return record.docx ? "docx" : record.pdf ? "pdf" : "text";
}

/** A Word document rebuilt with its reviewed rows hidden and its pictures replaced. */
export async function wordArchiveCopy(record: ExportRecord, source: (id: string) => Promise<Uint8Array | undefined> = sourceBytes): Promise<OwnFormatCopy> {
  const bytes = await source(record.id);
  if (bytes === undefined) throw new Error("a Word document's original file is no longer at hand; add it to the queue again");
  const rebuilt = await rebuildDocx(bytes, record.entities ?? []);
  if (!rebuilt.ok) throw new Error(rebuilt.error);
  return { ext: "docx", bytes: rebuilt.bytes };
}

/** The writers, by source format. */
export const OWN_FORMAT_WRITERS: Partial<Record<SourceFormat, OwnFormatWriter>> = { docx: wordArchiveCopy };

/**
 * The own-format copies of the records that go into the archive (by record id): those whose source
 * format the setting `formats` names and that have a writer. Held-back records are not rebuilt.
 */
export async function ownFormatCopies(
  records: readonly ExportRecord[],
  formats: ReadonlySet<SourceFormat>,
  writers: Partial<Record<SourceFormat, OwnFormatWriter>> = OWN_FORMAT_WRITERS,
): Promise<Map<string, OwnFormatCopy>> {
  const copies = new Map<string, OwnFormatCopy>();
  for (const record of records) {
    const format = sourceFormatOf(record);
    const writer = writers[format];
    if (!formats.has(format) || writer === undefined) continue;
    if (heldReason(bulkSummaryOf(record)) !== undefined) continue;
    copies.set(record.id, await writer(record));
  }
  return copies;
}
