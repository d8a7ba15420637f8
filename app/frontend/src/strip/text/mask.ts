import { namePattern } from "./namePattern";
import { toOneForm } from "./oneForm";
import { applyPatternRules } from "./patternRules";
import { expandPrefixes } from "./prefixes";
import { byLengthDesc, spliceTags } from "./substitute";
import { collapseRepeatedTags } from "./tags";
import type { MaskInterval, MaskRow, MaybeText, SubstitutionEntry } from "./types";
import { spanSearchFor } from "./spanSearch";
import { intervalsOfEntries, type Occurrence } from "./union";
import { emailMatches } from "./emailScan";

/**
 * The substitution entries of the live rows, prefixes added, longest span first. A row whose text has
 * two Unicode forms is searched in both, so it is hidden whichever form the text holds (intake gives
 * NFC; a row typed or stored decomposed still matches it, and the other way round); a row written with
 * a ligature is searched spelt out as well, as intake gives the text.
 */
export function maskEntries(rows: readonly MaskRow[] | null | undefined): SubstitutionEntry[] {
  const live: SubstitutionEntry[] = [];
  for (const r of rows ?? []) {
    if (r == null || r.dead) continue;
    const text = r.text ?? "";
    const entry = { tag: r.tag ?? "", cls: r.cls || "PERSON", src: r.src || "review" };
    const composed = text.normalize("NFC");
    const decomposed = text.normalize("NFD");
    const spelt = toOneForm(text);
    live.push({ span: composed, ...entry });
    if (decomposed !== composed) live.push({ span: decomposed, ...entry });
    if (spelt !== composed) live.push({ span: spelt, ...entry });
  }
  return byLengthDesc(expandPrefixes(live));
}

/**
 * The plain form of `maskIntervals`: every entry's pattern scans the whole text, and occurrences join
 * any group they overlap one by one. Kept as the reference the fast form is tested against.
 */
export function maskIntervalsReference(text: MaybeText, rows: readonly MaskRow[] | null | undefined): MaskInterval[] {
  const t = text ?? "";
  const occurrences: Occurrence[] = [];
  maskEntries(rows).forEach((entry, rank) => {
    const pattern = namePattern(entry.span);
    if (pattern === null) return;
    for (const m of t.matchAll(pattern)) occurrences.push({ s: m.index, e: m.index + m[0].length, tag: entry.tag, rank });
  });
  const addresses = emailMatches(t);
  const kept: Occurrence[] = [];
  for (const o of occurrences) {
    const touched = addresses.filter((a) => o.s < a.end && o.e > a.start);
    const within = touched.length === 1 && touched[0].start <= o.s && o.e <= touched[0].end;
    if (within && (touched[0].start !== o.s || touched[0].end !== o.e)) continue;
    kept.push(o);
    if (!within) {
      for (const a of touched) {
        if (!kept.some((k) => k.rank === Infinity && k.s === a.start)) kept.push({ s: a.start, e: a.end, tag: "[email]", rank: Infinity });
      }
    }
  }
  let groups: Occurrence[][] = [];
  for (const o of kept) {
    const joined = groups.filter((g) => g.some((m) => o.s < m.e && o.e > m.s));
    groups = groups.filter((g) => !joined.includes(g));
    groups.push([...joined.flat(), o]);
  }
  return groups
    .map((g) => {
      const lead = g.reduce((a, b) => (b.rank < a.rank ? b : a));
      return { s: Math.min(...g.map((m) => m.s)), e: Math.max(...g.map((m) => m.e)), tag: lead.tag };
    })
    .sort((a, b) => a.s - b.s);
}

/**
 * Where the live rows (and their name prefixes) are masked in the text: every occurrence of every
 * entry, overlapping occurrences merged into one interval tagged by the longest span's row; sorted by
 * start. E-mail addresses are handled as `fitToAddresses` says.
 */
export function maskIntervals(text: MaybeText, rows: readonly MaskRow[] | null | undefined): MaskInterval[] {
  const t = text ?? "";
  const entries = maskEntries(rows);
  if (t.length === 0 || entries.length === 0) return [];
  return intervalsOfEntries(t, entries, spanSearchFor(t));
}

/** The number of masked occurrences: the receipt's count of occurrences redacted. */
export function countMasked(text: MaybeText, rows: readonly MaskRow[] | null | undefined): number {
  return maskIntervals(text, rows).length;
}

/** Builds the redacted text from intervals already worked out for the same text. */
export function renderFromIntervals(text: MaybeText, intervals: readonly MaskInterval[]): string {
  const joined = collapseRepeatedTags(
    spliceTags(text ?? "", intervals),
    intervals.map((iv) => iv.tag),
  );
  return applyPatternRules(joined);
}

/** The redacted text of the reviewed table: tags in place of the masked intervals, repeats collapsed, pattern rules applied. */
export function renderRedacted(text: MaybeText, rows: readonly MaskRow[] | null | undefined): string {
  return renderFromIntervals(text, maskIntervals(text, rows));
}
