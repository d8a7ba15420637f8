import type { ChosenCategory, EntityRecord } from "../../strip/table";
import { displayTag } from "../../strip/text";
import { categoryWord } from "./categories";
import { formatCount } from "../state/formatCount";

export const quoted = (text: string): string => `“${text}”`;

/** The toast after leaving a row visible. */
export function leaveVisibleToast(row: EntityRecord): string {
  if (row.cat === "protected") return `${quoted(row.text)} is one of YOUR protected terms — it will stay VISIBLE in this export`;
  if (row.junk === true) return `${quoted(row.text)} ignored — boilerplate stays readable`;
  const net = row.cat === "contact" || row.cat === "id" ? " (phone and ID patterns may still be auto-covered as a safety net)" : "";
  return `${quoted(row.text)} will stay VISIBLE in the export${net}`;
}

/** The toast after confirming or restoring a row. */
export function confirmToast(row: EntityRecord): string {
  return `${quoted(row.text)} confirmed — redacts as ${displayTag(row.tag)}`;
}

export function categoryToast(row: EntityRecord, cat: ChosenCategory): string {
  return `${quoted(row.text)} confirmed as ${categoryWord(cat)}`;
}

export function foldToast(row: EntityRecord, target: EntityRecord): string {
  return `${quoted(row.text)} now masks as ${displayTag(target.tag)} — same identity, one tag`;
}

export function unfoldToast(row: EntityRecord, newTag: string): string {
  return `${quoted(row.text)} unfolded — now its own ${displayTag(newTag)}`;
}

/** The toast after marking a row case-free or taking the mark off. */
export function caseFreeToast(row: EntityRecord, on: boolean): string {
  const lower = quoted(row.text.toLowerCase());
  return on ? `${quoted(row.text)} is now hidden in lower case too (${lower})` : `${quoted(row.text)} is hidden only where capitalised — ${lower} stays readable`;
}

export function revivedToast(text: string): string {
  return `${quoted(text)} was discarded — restored instead`;
}

export function existingToast(text: string): string {
  return `${quoted(text)} is already in the table`;
}

export function absentToast(text: string): string {
  const shown = text.length > 40 ? text.slice(0, 40) + "…" : text;
  return `${quoted(shown)} doesn’t appear as its own words in this document — nothing would be masked. (Text inside a longer marked name is already covered.)`;
}

export function addedToast(text: string, occ: number, format: (n: number) => string): string {
  return `Redacted ${quoted(text)} — ${format(occ)} occurrence${occ === 1 ? "" : "s"} masked`;
}

export function boilerplateToast(count: number, format: (n: number) => string): string {
  return `${format(count)} boilerplate item(s) ignored — they stay readable`;
}

export function nextOneToast(pending: number, format: (n: number) => string): string {
  return `${format(pending)} still need your decision — the guided card at the top of the rail walks them one at a time. Press C to confirm, I to leave readable.`;
}

export const COPY_WARNING =
  "Heads up — you copied from the ORIGINAL: the names are still in it. The safe copy lives on the Export screen.";

/** The tooltip of a highlight in the original. */
export function highlightTitle(row: EntityRecord): string {
  const tag = displayTag(row.tag);
  if (row.status !== "pending") return tag;
  const why =
    row.cat === "protected"
      ? "a common word you declared protected — check it reads right here"
      : row.junk === true
        ? "flagged as possible boilerplate"
        : "only caught on the second read";
  return `${tag} — worth a look: ${why}`;
}

export function ghostTitle(verdict: string): string {
  return `Model looked at this and said “${verdict}” — click to redact it anyway`;
}

/** A count in the reader's digit grouping. */
export function makeCountFormat(locale?: string): (n: number) => string {
  return (n) => formatCount(n, locale);
}
