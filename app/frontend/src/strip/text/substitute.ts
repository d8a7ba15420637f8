import { applyPatternRules } from "./patternRules";
import { spanSearchFor } from "./spanSearch";
import type { MaskInterval, MaybeText, SubstitutionEntry } from "./types";
import { intervalsOfEntries } from "./union";

/** Longest span first; Array.prototype.sort is stable, so equal lengths keep their order. */
export function byLengthDesc<T extends { span: string }>(entries: readonly T[]): T[] {
  return [...entries].sort((a, b) => (b.span ?? "").length - (a.span ?? "").length);
}

/** The text with each interval's tag in place of its stretch. */
export function spliceTags(text: string, intervals: readonly MaskInterval[]): string {
  const parts: string[] = [];
  let at = 0;
  for (const iv of intervals) {
    parts.push(text.slice(at, iv.s), iv.tag);
    at = iv.e;
  }
  parts.push(text.slice(at));
  return parts.join("");
}

/**
 * The worker's substitution: every occurrence of every entry's span is hidden, overlapping occurrences
 * merged into one tag (the longest span's), e-mail addresses kept whole; then the pattern rules.
 */
export function substituteSpans(text: MaybeText, entries: readonly SubstitutionEntry[] | null | undefined): string {
  const t = text ?? "";
  const sorted = byLengthDesc(entries ?? []);
  if (t.length === 0 || sorted.length === 0) return applyPatternRules(t);
  return applyPatternRules(spliceTags(t, intervalsOfEntries(sorted, spanSearchFor(t))));
}
