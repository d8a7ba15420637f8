import { namePattern } from "./namePattern";
import { applyPatternRules } from "./patternRules";
import { expandPrefixes } from "./prefixes";
import { byLengthDesc } from "./substitute";
import { collapseRepeatedTags } from "./tags";
import type { MaskInterval, MaskRow, MaybeText, SubstitutionEntry } from "./types";
import { spanSearchFor } from "./spanSearch";
import { emailMatches } from "./emailScan";

/** The substitution entries of the live rows, prefixes added, longest span first. */
export function maskEntries(rows: readonly MaskRow[] | null | undefined): SubstitutionEntry[] {
  const live: SubstitutionEntry[] = (rows ?? [])
    .filter((r) => r != null && !r.dead)
    .map((r) => ({
      span: r.text ?? "",
      tag: r.tag ?? "",
      cls: r.cls || "PERSON",
      src: r.src || "review",
    }));
  return byLengthDesc(expandPrefixes(live));
}

/**
 * The plain form of `maskIntervals`: every entry's pattern scans the whole text and each match is
 * checked against every interval taken so far. Kept as the reference the fast form is tested against.
 */
export function maskIntervalsReference(text: MaybeText, rows: readonly MaskRow[] | null | undefined): MaskInterval[] {
  const t = text ?? "";
  const taken: MaskInterval[] = [];
  const addresses = emailMatches(t);
  for (const entry of maskEntries(rows)) {
    const pattern = namePattern(entry.span);
    if (pattern === null) continue;
    for (const m of t.matchAll(pattern)) {
      const s = m.index;
      const e = s + m[0].length;
      if (addresses.some((a) => s < a.end && e > a.start)) continue;
      if (!taken.some((o) => s < o.e && e > o.s)) taken.push({ s, e, tag: entry.tag });
    }
  }
  return taken.sort((a, b) => a.s - b.s);
}

/**
 * Where the live rows (and their name prefixes) are masked in the text, longest span first, a match
 * overlapping an earlier-taken one or an e-mail address dropped; sorted by start.
 */
export function maskIntervals(text: MaybeText, rows: readonly MaskRow[] | null | undefined): MaskInterval[] {
  const t = text ?? "";
  const entries = maskEntries(rows);
  if (t.length === 0 || entries.length === 0) return [];
  const search = spanSearchFor(t);
  // Matches are never empty, so "overlaps a taken interval" is "covers a code unit already covered".
  const covered = new Uint8Array(t.length);
  // A name inside an e-mail address is left to the e-mail rule: tagging it would break the address
  // apart, and the rule would no longer see it, so its domain would stay readable.
  for (const a of emailMatches(t)) covered.fill(1, a.start, a.end);
  const taken: MaskInterval[] = [];
  for (const entry of entries) {
    for (const { s, e } of search.matches(entry.span) ?? []) {
      let free = true;
      for (let i = s; i < e && free; i++) free = covered[i] === 0;
      if (!free) continue;
      covered.fill(1, s, e);
      taken.push({ s, e, tag: entry.tag });
    }
  }
  return taken.sort((a, b) => a.s - b.s);
}

/** The number of masked occurrences: the receipt's count of occurrences redacted. */
export function countMasked(text: MaybeText, rows: readonly MaskRow[] | null | undefined): number {
  return maskIntervals(text, rows).length;
}

/** Builds the redacted text from intervals already worked out for the same text. */
export function renderFromIntervals(text: MaybeText, intervals: readonly MaskInterval[]): string {
  const t = text ?? "";
  const parts: string[] = [];
  let at = 0;
  for (const iv of intervals) {
    parts.push(t.slice(at, iv.s), iv.tag);
    at = iv.e;
  }
  parts.push(t.slice(at));
  const joined = collapseRepeatedTags(
    parts.join(""),
    intervals.map((iv) => iv.tag),
  );
  return applyPatternRules(joined);
}

/** The redacted text of the reviewed table: tags in place of the masked intervals, repeats collapsed, pattern rules applied. */
export function renderRedacted(text: MaybeText, rows: readonly MaskRow[] | null | undefined): string {
  return renderFromIntervals(text, maskIntervals(text, rows));
}
