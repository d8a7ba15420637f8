// Occurrences of listed spans become masked intervals. Overlapping occurrences merge into one interval,
// so every character that any occurrence covers is hidden: dropping the shorter of two overlapping
// occurrences left the rest of its span readable ("1400 Commerce [Address2]").

import type { EmailMatch } from "./emailScan";
import type { SpanSearch } from "./spanSearch";
import type { MaskInterval, SubstitutionEntry } from "./types";

/** One match of an entry's span: [s, e), the entry's tag, and its rank (0 = the longest span). */
export interface Occurrence {
  s: number;
  e: number;
  tag: string;
  rank: number;
}

/** What an e-mail address drawn into a masked interval is tagged with when no entry outranks it. */
export const ADDRESS_TAG = "[email]";
const ADDRESS_RANK = Number.POSITIVE_INFINITY;

// The first address that ends after `at`; addresses are sorted and do not overlap.
function firstEndingAfter(addresses: readonly EmailMatch[], at: number): number {
  let lo = 0;
  let hi = addresses.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (addresses[mid].end > at) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

/**
 * Squares occurrences with the text's e-mail addresses. One that lies inside an address without being
 * all of it is left to the e-mail rule, which hides the address whole (a tag inside it would stop the
 * rule from seeing the address, and its domain would stay readable). One that reaches out of an address
 * takes the address into its interval, so neither the rest of the name nor the address stays readable
 * ("Mira Vos.mira@example.org"). One that is exactly an address is an ordinary occurrence. An address
 * the e-mail rule cannot see as written (a minus sign for its hyphen) is drawn in by any occurrence.
 */
export function fitToAddresses(occurrences: readonly Occurrence[], addresses: readonly EmailMatch[]): Occurrence[] {
  if (addresses.length === 0) return [...occurrences];
  const out: Occurrence[] = [];
  const drawnIn = new Set<number>();
  for (const o of occurrences) {
    let i = firstEndingAfter(addresses, o.s);
    const first = addresses[i];
    if (first === undefined || first.start >= o.e) {
      out.push(o);
      continue;
    }
    const inside = first.start <= o.s && o.e <= first.end;
    if (inside && (first.start !== o.s || first.end !== o.e)) {
      if (first.foldedOnly) drawnIn.add(i);
      continue;
    }
    out.push(o);
    if (inside) continue;
    for (; i < addresses.length && addresses[i].start < o.e; i++) drawnIn.add(i);
  }
  for (const i of drawnIn) out.push({ s: addresses[i].start, e: addresses[i].end, tag: ADDRESS_TAG, rank: ADDRESS_RANK });
  return out;
}

/**
 * The union of the occurrences as intervals sorted by start: occurrences that overlap, directly or
 * through others, form one interval, tagged by its lowest-ranked occurrence.
 */
export function mergeOccurrences(occurrences: readonly Occurrence[]): MaskInterval[] {
  const sorted = [...occurrences].sort((a, b) => a.s - b.s || b.e - a.e);
  const out: MaskInterval[] = [];
  let cur: Occurrence | null = null;
  for (const o of sorted) {
    if (cur !== null && o.s < cur.e) {
      if (o.e > cur.e) cur.e = o.e;
      if (o.rank < cur.rank) {
        cur.rank = o.rank;
        cur.tag = o.tag;
      }
      continue;
    }
    if (cur !== null) out.push({ s: cur.s, e: cur.e, tag: cur.tag });
    cur = { ...o };
  }
  if (cur !== null) out.push({ s: cur.s, e: cur.e, tag: cur.tag });
  return out;
}

/** The masked intervals of entries already in rank order (longest span first) in a text. */
export function intervalsOfEntries(entries: readonly SubstitutionEntry[], search: SpanSearch): MaskInterval[] {
  const occurrences: Occurrence[] = [];
  entries.forEach((entry, rank) => {
    const found = search.matches(entry.span ?? "", { caseFree: entry.caseFree }) ?? [];
    for (const { s, e } of found) occurrences.push({ s, e, tag: entry.tag ?? "", rank });
  });
  if (occurrences.length === 0) return [];
  return mergeOccurrences(fitToAddresses(occurrences, search.emails()));
}
