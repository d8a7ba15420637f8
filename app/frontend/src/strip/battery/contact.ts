import { emailMatches } from "../text";
import { Finds, type FinderPattern } from "./collect";
import type { TextSpan } from "./types";

// Domain labels are bounded as DNS bounds them (63 characters; at most 16 labels here): unbounded,
// every label start of a long dotted run would rescan the rest of the run.
const WEB_ADDRESS =
  /(?:https?:\/\/|www\.)[^\s"'<>()]+|\b(?:[a-z0-9][a-z0-9-]{0,62}\.){1,16}(?:com(?:\.sg|\.au)?|co\.uk|com|net|org|io|sg|biz)\b/gi;

const PHONES: readonly FinderPattern[] = [
  { pattern: /\(\d{3}\)\s?\d{3}[-.\s]\d{4}/g, needs: "(" },
  /\b\d{3}[-./]\d{3}[-.]\d{4}\b/g,
  { pattern: /\+\d{1,3}[\s-]?\d{1,4}(?:[\s-]\d{2,5}){1,4}/g, needs: "+" },
];

/** Where the e-mail addresses of the text stand. */
export function emailSpans(text: string): TextSpan[] {
  return emailMatches(text);
}

/** Web addresses and bare domains, not those inside an e-mail address, without trailing punctuation. */
export function findWebAddresses(text: string, emails: readonly TextSpan[] = emailSpans(text)): string[] {
  const finds = new Finds();
  // Both lists run left to right, so one pointer walks the e-mail spans.
  const sorted = [...emails].sort((x, y) => x.start - y.start);
  let k = 0;
  for (const m of text.matchAll(WEB_ADDRESS)) {
    const at = m.index;
    while (k < sorted.length && sorted[k].end <= at) k++;
    if (insideAny(sorted, k, at)) continue;
    finds.add(m[0].replace(/[.,;:]+$/, ""));
  }
  return finds.list;
}

// Spans from `k` on end after `at`; any of them that starts at or before `at` holds it.
function insideAny(sorted: readonly TextSpan[], k: number, at: number): boolean {
  for (let i = k; i < sorted.length && sorted[i].start <= at; i++) if (at < sorted[i].end) return true;
  return false;
}

/** North American and international phone numbers. */
export function findPhoneNumbers(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, PHONES, true);
  return finds.list;
}
