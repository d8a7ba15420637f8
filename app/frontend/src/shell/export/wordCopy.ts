// The redacted Word document of a reviewed .docx: rebuilt from the file it was read from, with its
// reviewed table, and offered under the document's own name.
import { rebuildDocx, type ExportRecord } from "../../export";
import { sourceOf } from "./sourceBytes";

/** Label of the export screen's button. */
export const SAVE_WORD_LABEL = "Save redacted Word document";
export const SAVE_WORD_TITLE = "Save the redacted Word document";
export const KEEP_PICTURES_LABEL = "Keep pictures in the Word document (a picture can show a name, a signature or a face)";
export const NO_SOURCE = "the original file is no longer at hand; add it to the queue again";

export type WordCopy = { ok: true; name: string; bytes: Uint8Array } | { ok: false; error: string };

/** Whether a record can leave as a Word document: it was read as one. */
export function isWordRecord(record: ExportRecord): boolean {
  return record.docx !== undefined;
}

/** The rebuilt document of `record`, named `<base>.redacted.docx`, or why there is none. */
export async function wordCopy(
  record: ExportRecord,
  base: string,
  keepImages: boolean,
  source: (id: string) => Promise<Uint8Array | undefined> = async (id) => sourceOf(id),
): Promise<WordCopy> {
  const bytes = await source(record.id);
  if (bytes === undefined) return { ok: false, error: NO_SOURCE };
  const result = await rebuildDocx(bytes, record.entities ?? [], { keepImages });
  if (!result.ok) return result;
  return { ok: true, name: `${base}.redacted.docx`, bytes: result.bytes };
}
