import { renderRedacted, searchForm, tagLabel, toOneForm, type MaskRow } from "../strip/text";
import type { ExportRecord } from "./exportRecord";

/**
 * The rows that mask every document's name in an archive besides its own: the live rows of all the
 * batch's documents and the protected terms, each tagged by its kind alone ("[Person]"). A file that
 * could not be read has no table of its own, so without these "Contract - Mira Vos.pdf" would go out
 * as it is; and a tag's number belongs to one document's table, so a name masked by another's rows
 * carries none. Distinct by text, ignoring case.
 */
export function batchNameRows(records: readonly ExportRecord[], terms: readonly string[] = []): MaskRow[] {
  const rows: MaskRow[] = [];
  const seen = new Set<string>();
  // Names are masked in the search form like document text, so "l’Église" in a file name goes with
  // the term typed "l'Église"; two rows of one search form are one.
  const add = (text: string, label: string, cls: string | undefined, caseFree?: boolean) => {
    const spelt = toOneForm(text).trim();
    const key = searchForm(spelt).toLowerCase();
    if (spelt === "" || seen.has(key)) return;
    seen.add(key);
    rows.push({ text: spelt, tag: `[${label}]`, ...(cls !== undefined && { cls }), ...(caseFree === true && { caseFree: true }) });
  };
  for (const record of records) {
    for (const row of record.entities ?? []) {
      if (row == null || row.dead === true) continue;
      add(row.text ?? "", tagLabel(row.tag) ?? "Name", row.cls, row.caseFree);
    }
  }
  for (const term of terms) add(term, "Protected", "PROTECTED");
  return rows;
}

// No file name holds it, and it is neither white space nor a letter or digit: joined by it, the names
// are masked in one pass over one text, and no pattern runs from one name into the next.
const SEPARATOR = "\u0000";

/** `names` with every batch row that stands in them masked, in one pass over all of them. */
export function maskByBatch(names: readonly string[], rows: readonly MaskRow[]): string[] {
  if (rows.length === 0 || names.length === 0) return names.slice();
  if (names.some((name) => name.includes(SEPARATOR))) return names.map((name) => renderRedacted(name, rows));
  const masked = renderRedacted(names.join(SEPARATOR), rows).split(SEPARATOR);
  return masked.length === names.length ? masked : names.map((name) => renderRedacted(name, rows));
}
