import { searchForm } from "../text";
import { countTermMatches } from "./counting";
import { normaliseProtectedTerms, protectedTermRisk } from "./protectedTerms";
import type { EntityRecord } from "./types";

/**
 * Rows for the protected terms that occur in `text`, numbered from `start` + 1 ("prot<n>",
 * "[Protected<n>]"). Broad terms start pending so the user checks them; a term absent from the text
 * makes no row. A term of ordinary words that stands only in lower case makes a row that hides
 * nothing yet, so the reviewer sees it and may mark it case-free.
 */
export function protectedRows(text: string | null | undefined, terms: unknown, start = 0): EntityRecord[] {
  const rows: EntityRecord[] = [];
  let n = start;
  for (const term of normaliseProtectedTerms(terms)) {
    if (countTermMatches(text, term, { caseFree: true }) === 0) continue;
    const occ = countTermMatches(text, term);
    n += 1;
    const risk = protectedTermRisk(term);
    rows.push({
      key: `prot${n}`,
      text: term,
      tag: `[Protected${n}]`,
      cat: "protected",
      cls: "PROTECTED",
      src: "protected",
      prov: "pattern",
      occ,
      risk,
      status: risk === "broad" ? "pending" : "confirmed",
    });
  }
  return rows;
}

/**
 * Merges protected terms into a detected table: a row whose text is a term becomes a protected row
 * in place (same key and tag, masked again even if flagged as boilerplate); the other terms become
 * new rows appended after all rows, numbered from the table's length.
 */
export function applyProtectedTerms(
  text: string | null | undefined,
  rows: readonly EntityRecord[],
  terms: unknown,
): EntityRecord[] {
  const list = normaliseProtectedTerms(terms);
  if (list.length === 0) return rows.slice();
  // Compared in the search form, so a row "l’Église" is the term typed "l'Église".
  const formOf = (text: string) => searchForm(text).replace(/\s+/g, " ").trim().toLowerCase();
  const byForm = new Map(list.map((term) => [formOf(term), term.toLowerCase()]));
  const matched = new Set<string>();
  const merged = rows.map((row): EntityRecord => {
    const lower = byForm.get(formOf(row.text));
    if (lower === undefined) return row;
    matched.add(lower);
    const { junk: _junk, dead: _dead, ...rest } = row;
    return {
      ...rest,
      cat: "protected",
      cls: row.cls || "PROTECTED",
      risk: protectedTermRisk(row.text),
      status: row.status === "pending" ? "pending" : "confirmed",
    };
  });
  const unmatched = list.filter((term) => !matched.has(term.toLowerCase()));
  return [...merged, ...protectedRows(text, unmatched, rows.length)];
}
