import { namePattern } from "./namePattern";
import { hasCapital, spareLowerCase } from "./caseRule";
import { foldText, originalRange, spanForms, toOneForm } from "./oneForm";
import { applyPatternRules } from "./patternRules";
import { expandPrefixes } from "./prefixes";
import { byLengthDesc, spliceTags } from "./substitute";
import { collapseRepeatedTags } from "./tags";
import type { MaskInterval, MaskRow, MaybeText, SubstitutionEntry } from "./types";
import { spanSearchFor } from "./spanSearch";
import { intervalsOfEntries, type Occurrence } from "./union";
import { emailMatches } from "./emailScan";

/**
 * The substitution entries of the live rows, prefixes added, longest span first. Each is searched in
 * the search form, so it is hidden whichever Unicode form, ligature, apostrophe, dash or spacing the
 * text or the row is written with.
 */
export function maskEntries(rows: readonly MaskRow[] | null | undefined): SubstitutionEntry[] {
  const live: SubstitutionEntry[] = [];
  for (const r of rows ?? []) {
    if (r == null || r.dead) continue;
    live.push({
      span: toOneForm(r.text ?? ""),
      tag: r.tag ?? "",
      cls: r.cls || "PERSON",
      src: r.src || "review",
      ...(r.caseFree === true && { caseFree: true }),
    });
  }
  return byLengthDesc(expandPrefixes(live));
}

/**
 * The plain form of `maskIntervals`: every form of every entry's pattern scans every reading of the
 * text, and occurrences join any group they overlap one by one. Kept as the reference the fast form
 * is tested against.
 */
export function maskIntervalsReference(text: MaybeText, rows: readonly MaskRow[] | null | undefined): MaskInterval[] {
  const t = text ?? "";
  const readings = foldText(t);
  const occurrences: Occurrence[] = [];
  maskEntries(rows).forEach((entry, rank) => {
    const capitalsOnly = entry.caseFree !== true && spareLowerCase(entry.span);
    for (const form of spanForms(entry.span)) {
      const pattern = namePattern(form);
      if (pattern === null) continue;
      for (const reading of readings) {
        for (const m of reading.text.matchAll(pattern)) {
          const { s, e } = originalRange(reading, m.index, m.index + m[0].length);
          if (capitalsOnly && !hasCapital(t.slice(s, e))) continue;
          occurrences.push({ s, e, tag: entry.tag, rank });
        }
      }
    }
  });
  const addresses = emailMatches(readings[0].text).map((m) => {
    const { s, e } = originalRange(readings[0], m.start, m.end);
    return { start: s, end: e, foldedOnly: t.slice(s, e) !== readings[0].text.slice(m.start, m.end) };
  });
  const kept: Occurrence[] = [];
  for (const o of occurrences) {
    const touched = addresses.filter((a) => o.s < a.end && o.e > a.start);
    const within = touched.length === 1 && touched[0].start <= o.s && o.e <= touched[0].end;
    if (within && (touched[0].start !== o.s || touched[0].end !== o.e)) {
      const a = touched[0];
      if (a.foldedOnly && !kept.some((k) => k.rank === Infinity && k.s === a.start)) kept.push({ s: a.start, e: a.end, tag: "[email]", rank: Infinity });
      continue;
    }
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
  return intervalsOfEntries(entries, spanSearchFor(t));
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
