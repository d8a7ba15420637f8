import { searchForm, tagLabel, toOneForm } from "../text";
import { CATEGORY_CLASS, HAND_TAG_LABELS, isChosenCategory } from "./categories";
import { countWholeWords } from "./counting";
import type { ChosenCategory, EntityRecord } from "./types";

// Every operation returns a new list, with new objects for the rows it changes and the others shared;
// the input list and its rows are never written to.

function updateRow(
  rows: readonly EntityRecord[],
  key: string,
  change: (row: EntityRecord) => EntityRecord,
): EntityRecord[] {
  const at = rows.findIndex((row) => row.key === key);
  if (at < 0) return rows.slice();
  const next = rows.slice();
  next[at] = change(rows[at]);
  return next;
}

/** Confirm: the row is masked and decided. */
export function confirmRow(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  return updateRow(rows, key, (row) => ({ ...row, dead: false, status: "confirmed" }));
}

/** Leave visible: the row stays readable in the export. */
export function leaveVisible(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  return updateRow(rows, key, (row) => ({ ...row, dead: true, status: "ignored" }));
}

/** Restore: a row left visible is masked again, confirmed. */
export function restoreRow(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  return updateRow(rows, key, (row) => ({ ...row, dead: false, status: "confirmed" }));
}

/** Keys of the boilerplate rows still awaiting a decision. */
export function pendingBoilerplateKeys(rows: readonly EntityRecord[]): string[] {
  return rows.filter((row) => row.junk === true && row.status === "pending").map((row) => row.key);
}

function setEach(
  rows: readonly EntityRecord[],
  keys: readonly string[],
  change: (row: EntityRecord) => EntityRecord,
): EntityRecord[] {
  const wanted = new Set(keys);
  return rows.map((row) => (wanted.has(row.key) ? change(row) : row));
}

/** Ignore all boilerplate: every pending boilerplate row is left visible, as one edit. */
export function ignoreAllBoilerplate(rows: readonly EntityRecord[]): EntityRecord[] {
  return setEach(rows, pendingBoilerplateKeys(rows), (row) => ({ ...row, dead: true, status: "ignored" }));
}

/** Undo of ignore all boilerplate: the rows it changed (`keys`, taken before) await a decision again, still unmasked. */
export function undoIgnoreAllBoilerplate(rows: readonly EntityRecord[], keys: readonly string[]): EntityRecord[] {
  return setEach(rows, keys, (row) => ({ ...row, dead: true, status: "pending" }));
}

/** Change category: the class follows the category, the row is masked and confirmed; the tag stays. */
export function changeCategory(rows: readonly EntityRecord[], key: string, cat: ChosenCategory): EntityRecord[] {
  if (!isChosenCategory(cat)) return rows.slice();
  return updateRow(rows, key, (row) => ({ ...row, cat, cls: CATEGORY_CLASS[cat], dead: false, status: "confirmed" }));
}

/** Rows review offers as fold targets for a row: same category, masked, another key and another tag. */
export function foldTargets(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  const row = rows.find((r) => r.key === key);
  if (!row) return [];
  return rows.filter((r) => r.key !== key && r.cat === row.cat && r.dead !== true && r.tag !== row.tag);
}

/** Fold ("Same as…"): row `key` takes the tag of row `targetKey` and is masked; its status stays. */
export function foldRow(rows: readonly EntityRecord[], key: string, targetKey: string): EntityRecord[] {
  const row = rows.find((r) => r.key === key);
  const target = rows.find((r) => r.key === targetKey);
  if (!row || !target || row.tag === target.tag) return rows.slice();
  return updateRow(rows, key, (r) => ({ ...r, tag: target.tag, dead: false }));
}

/** Puts a row's tag back to a former value: the undo of fold and unfold. */
export function retagRow(rows: readonly EntityRecord[], key: string, tag: string): EntityRecord[] {
  return updateRow(rows, key, (row) => (row.tag === tag ? row : { ...row, tag }));
}

/** True while another row shares this row's tag, which is when review offers unfold. */
export function sharesTag(rows: readonly EntityRecord[], key: string): boolean {
  const row = rows.find((r) => r.key === key);
  return row !== undefined && rows.some((r) => r.key !== key && r.tag === row.tag);
}

/**
 * 1 + the largest number among the tags of this label, or 1. Hyphenated tags of the same label
 * count too: "[PERSON1]" beside "[PERSON-1]" would be two identities both shown as "PERSON 1".
 */
function nextTagNumber(rows: readonly EntityRecord[], label: string): number {
  const shape = new RegExp(`^\\[${label}-?(\\d+)\\]$`);
  let largest = 0;
  for (const row of rows) {
    const m = shape.exec(row.tag);
    if (m) largest = Math.max(largest, Number(m[1]));
  }
  return largest + 1;
}

/** Unfold: the row gets a new tag of its own label (`Term` when its tag has none), numbered above the rest. */
export function unfoldRow(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  const row = rows.find((r) => r.key === key);
  if (!row) return rows.slice();
  const label = tagLabel(row.tag) ?? "Term";
  const tag = `[${label}${nextTagNumber(rows, label)}]`;
  return updateRow(rows, key, (r) => ({ ...r, tag }));
}

/** What adding a text by hand did. */
export type AddOutcome =
  /** Nothing to add: the text was empty (or the category unknown). */
  | { kind: "empty" }
  /** A row with the same text was left visible; it is masked again, its status unchanged. */
  | { kind: "revived"; key: string }
  /** A masked row with the same text exists; nothing changed, review selects it. */
  | { kind: "existing"; key: string }
  /** The text does not occur as whole words in the document; nothing was added. */
  | { kind: "absent"; text: string }
  /** A new confirmed row was appended. */
  | { kind: "added"; key: string; occ: number };

/** Rows after an add by hand, with what happened. */
export interface AddResult {
  rows: EntityRecord[];
  outcome: AddOutcome;
}

function nextHandKey(rows: readonly EntityRecord[]): string {
  let largest = 0;
  for (const row of rows) {
    const m = /^u(\d+)$/.exec(row.key);
    if (m) largest = Math.max(largest, Number(m[1]));
  }
  return `u${largest + 1}`;
}

/**
 * Add by hand: masks a text the detectors missed under a new tag of the category's label. A text
 * already in the table (ignoring case) is revived or reported instead; a text that does not stand as
 * whole words in `docText` adds nothing, since nothing would be masked.
 */
export function addByHand(
  rows: readonly EntityRecord[],
  docText: string | null | undefined,
  text: string,
  cat: ChosenCategory,
): AddResult {
  // One form, as the document text has from intake; a selection's stray edges are no part of the name.
  const wanted = trimSelection(toOneForm(text));
  if (wanted === "" || !isChosenCategory(cat)) return { rows: rows.slice(), outcome: { kind: "empty" } };
  const lower = searchForm(wanted).toLowerCase();
  const existing = rows.find((row) => searchForm(row.text).toLowerCase() === lower);
  if (existing) {
    if (existing.dead === true) {
      return { rows: updateRow(rows, existing.key, (row) => ({ ...row, dead: false })), outcome: { kind: "revived", key: existing.key } };
    }
    return { rows: rows.slice(), outcome: { kind: "existing", key: existing.key } };
  }
  const occ = countWholeWords(docText, wanted);
  if (occ === 0) return { rows: rows.slice(), outcome: { kind: "absent", text: wanted } };
  const label = HAND_TAG_LABELS[cat];
  const key = nextHandKey(rows);
  const row: EntityRecord = {
    key,
    text: wanted,
    tag: `[${label}${nextTagNumber(rows, label)}]`,
    cat,
    prov: "added by you",
    occ,
    status: "confirmed",
  };
  return { rows: [...rows, row], outcome: { kind: "added", key, occ } };
}

/** Removes a row: the undo of an add by hand. */
export function removeRow(rows: readonly EntityRecord[], key: string): EntityRecord[] {
  return rows.filter((row) => row.key !== key);
}

// Punctuation a selection picks up at its edges: sentence marks, quotes, dashes and brackets. A
// bracket is kept when its partner stands inside the selection ("(555) 010-0199").
const EDGE = /[\s\p{Po}\p{Pi}\p{Pf}\p{Pd}"'`´]/u;
const OPEN = "([{";
const CLOSE = ")]}";

function strayEdge(text: string, at: number): boolean {
  const c = text[at];
  const open = OPEN.indexOf(c);
  if (open >= 0) return !text.includes(CLOSE[open], at + 1);
  const close = CLOSE.indexOf(c);
  if (close >= 0) return !text.slice(0, at).includes(OPEN[close]);
  // "#", "@", "&", "%" and "/" belong to references, handles and names.
  return EDGE.test(c) && !"#@&%/*".includes(c);
}

/**
 * A selection without its stray edges: white space and punctuation at either end ("Mira Vos," gives
 * "Mira Vos"), brackets without their partner, runs of white space made one space. May be empty.
 */
export function trimSelection(text: string | null | undefined): string {
  const t = text ?? "";
  let start = 0;
  let end = t.length;
  for (let moved = true; moved && start < end; ) {
    moved = false;
    // Brackets round the whole selection.
    const open = OPEN.indexOf(t[start]);
    if (open >= 0 && end - start >= 2 && t[end - 1] === CLOSE[open]) {
      start++;
      end--;
      moved = true;
      continue;
    }
    if (strayEdge(t.slice(start, end), 0)) {
      start++;
      moved = true;
    }
    if (start < end && strayEdge(t.slice(start, end), end - start - 1)) {
      end--;
      moved = true;
    }
  }
  return t.slice(start, end).replace(/\s+/g, " ");
}

/**
 * Marks a row case-free (its lower-case occurrences hidden too) or takes the mark off, and counts its
 * occurrences again in `docText`.
 */
export function setCaseFree(rows: readonly EntityRecord[], key: string, docText: string | null | undefined, on: boolean): EntityRecord[] {
  return updateRow(rows, key, (row) => {
    const { caseFree: _old, ...rest } = row;
    const next: EntityRecord = on ? { ...rest, caseFree: true } : rest;
    return { ...next, occ: countWholeWords(docText, row.text, { caseFree: on }) };
  });
}
