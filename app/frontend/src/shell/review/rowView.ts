import type { EntityRecord, SuspectRecord } from "../../strip/table";
import { countWholeWords, groupEntities, isRuleGuess } from "../../strip/table";
import { spareLowerCase } from "../../strip/text";

export type ReviewStatus = "pending" | "confirmed" | "ignored";
export type Filter = "all" | "pending" | "confirmed" | "ignored";

/** The status review shows: pending by `status`, else ignored when left visible, else confirmed. */
export function reviewStatus(row: EntityRecord): ReviewStatus {
  if (row.status === "pending") return "pending";
  return row.dead === true ? "ignored" : "confirmed";
}

/** Pending and still masked: a row that may well be right but wants a look. */
export function isUnsure(row: EntityRecord): boolean {
  return row.status === "pending" && row.dead !== true;
}

export interface TableCounts {
  all: number;
  pending: number;
  confirmed: number;
  ignored: number;
}

export function tableCounts(rows: readonly EntityRecord[]): TableCounts {
  const counts: TableCounts = { all: rows.length, pending: 0, confirmed: 0, ignored: 0 };
  for (const row of rows) counts[reviewStatus(row)] += 1;
  return counts;
}

export const FILTER_PILLS: ReadonlyArray<{ filter: Filter; label: string }> = [
  { filter: "all", label: "Show all" },
  { filter: "pending", label: "Needs review" },
  { filter: "confirmed", label: "Confirmed" },
  { filter: "ignored", label: "Ignored" },
];

/** The pills shown: every pill with a count above 0, and always "Show all". */
export function visiblePills(counts: TableCounts): typeof FILTER_PILLS {
  return FILTER_PILLS.filter((pill) => pill.filter === "all" || counts[pill.filter] > 0);
}

/** Rows that pass the filter and the search (the search looks in text and tag, ignoring case). */
export function filterRows(rows: readonly EntityRecord[], filter: Filter, search: string): EntityRecord[] {
  const needle = search.trim().toLowerCase();
  return rows.filter((row) => {
    if (filter !== "all" && reviewStatus(row) !== filter) return false;
    if (needle === "") return true;
    return row.text.toLowerCase().includes(needle) || row.tag.toLowerCase().includes(needle);
  });
}

/** The keys of the rows the arrow keys walk: filtered and searched, in group order, collapsed groups included. */
export function navigationOrder(rows: readonly EntityRecord[], filter: Filter, search: string): string[] {
  return groupOrder(groupEntities(filterRows(rows, filter, search)).groups);
}

/** The keys of grouped rows in the order the groups list them. */
export function groupOrder(groups: ReadonlyArray<readonly [string, readonly EntityRecord[]]>): string[] {
  return groups.flatMap(([, list]) => list.map((row) => row.key));
}

/** True when two tables list the same rows by key and text, in the same order: the document's highlights are cut alike. */
export function sameCut(a: readonly EntityRecord[], b: readonly EntityRecord[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i].key !== b[i].key || a[i].text !== b[i].text) return false;
  return true;
}

/** The key an arrow key moves to; null when nothing can be selected. */
export function stepSelection(order: readonly string[], selected: string | null, direction: 1 | -1): string | null {
  if (order.length === 0) return null;
  const at = selected === null ? -1 : order.indexOf(selected);
  if (at < 0) return order[0];
  return order[Math.min(order.length - 1, Math.max(0, at + direction))];
}

/** Suspects whose text, ignoring case, is the text of no row: what the model cleared and nobody masked. */
export function modelCleared(suspects: readonly SuspectRecord[] | undefined, rows: readonly EntityRecord[]): SuspectRecord[] {
  const taken = new Set(rows.map((row) => row.text.toLowerCase()));
  return (suspects ?? []).filter((s) => !taken.has(s.text.toLowerCase()));
}

/** True when more than one live row carries this tag: the chip is drawn as shared. */
export function isSharedTag(rows: readonly EntityRecord[], tag: string): boolean {
  let live = 0;
  for (const row of rows) if (row.tag === tag && row.dead !== true && ++live > 1) return true;
  return false;
}

/** The tooltip of the "?" of an unsure row. */
export function unsureNote(row: EntityRecord): string {
  if (row.ocrUnsure === true) return "Read by OCR with low confidence — check its spelling against the page image";
  if (row.cat === "protected") return "A protected term you declared — a single common word, so confirm it against this document";
  if (row.junk === true) return "Flagged as possible boilerplate — is it actually identifying?";
  if (isRuleGuess(row.src)) return "Found without the model — the fixed rules are not sure what this is";
  return "Only caught on the second read — the wide sweep missed it";
}

/** The label of a row's decision toggle. */
export function toggleLabel(row: EntityRecord): string {
  if (reviewStatus(row) === "ignored") return row.junk === true ? "Restore" : "Redact again";
  return row.junk === true ? "Ignore" : "Leave visible";
}

/** Pending rows of the table in table order; the first is the guided row. */
export function pendingRows(rows: readonly EntityRecord[]): EntityRecord[] {
  return rows.filter((row) => row.status === "pending");
}

/** The review's note on a document whose detection ran without the model. */
export function rulesOnlyNote(why: string): string {
  return `The model did not run (${why}): these rows come from the fixed rules alone, and rows marked “?” are their guesses. Read the document for anything they missed.`;
}

/** The reason the guided card gives for its row. */
export function guidedReason(rows: readonly EntityRecord[], row: EntityRecord): string {
  if (row.cat === "protected") {
    return "a protected term you declared — it is a single common word, so it can also match ordinary prose; confirm it reads right here";
  }
  if (row.junk === true) return "looks like standard boilerplate — probably fine to leave readable";
  const lower = row.text.toLowerCase();
  const caseMismatch = rows.some(
    (other) =>
      other.key !== row.key && other.tag === row.tag && other.text.toLowerCase().includes(lower) && !other.text.includes(row.text),
  );
  if (caseMismatch) return "case mismatch with a confirmed name";
  if (row.prov === "second sweep") return "found only on the second read — the wide sweep missed it";
  if (isRuleGuess(row.src)) return "found by the fixed rules without the model, which are not sure what it is — confirm it or leave it readable";
  return "needs your decision";
}

/** The snippet around a row's first occurrence: text before, the occurrence, text after. */
export interface Snippet {
  before: string;
  match: string;
  after: string;
}

const SNIPPET_REACH = 56;

/** The first occurrence as written, else ignoring case, with up to 56 characters either side cut at words. */
export function snippetOf(text: string, needle: string): Snippet | null {
  if (needle === "") return null;
  let at = text.indexOf(needle);
  if (at < 0) at = text.toLowerCase().indexOf(needle.toLowerCase());
  // Lower-casing may change lengths in rare scripts; such a hit is not trusted.
  if (at < 0 || text.slice(at, at + needle.length).toLowerCase() !== needle.toLowerCase()) return null;
  const end = at + needle.length;
  const from = Math.max(0, at - SNIPPET_REACH);
  const to = Math.min(text.length, end + SNIPPET_REACH);
  let before = text.slice(from, at);
  let after = text.slice(end, to);
  if (from > 0) before = "…" + before.replace(/^\S*\s*/, "");
  if (to < text.length) after = after.replace(/\s*\S*$/, "") + "…";
  return { before, match: text.slice(at, end), after };
}

/** What the fold menu says when it has nothing to offer. */
export function noFoldText(groupTitle: string | null): string {
  return `No other ${groupTitle ? groupTitle.toLowerCase() : "entities"} to fold into.`;
}

/** What the row's count reads when the text does not hold the row. */
export const NOT_IN_TEXT = "not in the text";

/** What the row's count reads when the text holds it only in lower case, which the row spares. */
export const ONLY_LOWER_CASE = "only in lower case — not hidden";

/** The row's count: its occurrences, or that the text does not hold it (or only in lower case). */
export function occLabel(row: EntityRecord, format: (n: number) => string, lowerCaseOnly = false): string {
  if (row.occ > 0) return `×${format(row.occ)}`;
  return lowerCaseOnly ? ONLY_LOWER_CASE : NOT_IN_TEXT;
}

/** Whether a row that hides nothing stands in the text in lower case, which it spares. */
export function isLowerCaseOnly(row: EntityRecord, docText: string): boolean {
  return row.occ === 0 && row.caseFree !== true && offersCaseFree(row) && countWholeWords(docText, row.text, { caseFree: true }) > 0;
}

/**
 * Whether the row gets the case-free control: its words are ordinary words, so its lower-case
 * occurrences stay readable until the reviewer says otherwise.
 */
export function offersCaseFree(row: EntityRecord): boolean {
  return row.caseFree === true || spareLowerCase(row.text);
}

/** The case-free control's label and its hint. */
export const CASE_FREE_LABEL = "Also lower case";
export function caseFreeHint(row: EntityRecord): string {
  const lower = row.text.toLowerCase();
  return row.caseFree === true
    ? `Hides “${lower}” in lower case too — press to hide it only where it is capitalised`
    : `“${row.text}” is also an ordinary word: “${lower}” in lower case stays readable — press to hide it too`;
}
