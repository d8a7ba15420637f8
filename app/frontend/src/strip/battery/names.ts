import { Finds, type FinderPattern } from "./collect";
import { H } from "../text/lineSpace";
import { INSTITUTION_WORDS } from "./wordLists";
import { isNonNameWord } from "../finders/wordLists";

const W = "[A-Z][A-Za-z&.'’-]+";
// A leading word that must be followed by more is bounded to 64 characters: unbounded, a long run
// such as "A.B.C.…" is rescanned from each of its capitals.
const LEAD_W = "[A-Z][A-Za-z&.'’-]{1,63}";
const I = INSTITUTION_WORDS;

const SIGNATURE = /\/s\/\s*[A-Z][A-Za-z.'’-]+(?:[ ]+[A-Z][A-Za-z.'’-]+){0,3}/g;

const INSTITUTIONS: ReadonlyArray<{ pattern: RegExp; needs: RegExp }> = [
  { pattern: new RegExp(`\\b(?:${LEAD_W}\\s+){1,4}${I}(?:\\s+of\\s+${W}(?:\\s+${W}){0,3})?`, "g"), needs: new RegExp(I) },
  { pattern: new RegExp(`\\b${I}\\s+of\\s+${W}(?:\\s+${W}){0,3}`, "g"), needs: new RegExp(I) },
  {
    pattern: new RegExp(`\\b(?:${LEAD_W}\\s+){1,4}(?:Chamber\\s+of\\s+Commerce|Research\\s+Complex)`, "g"),
    needs: /Chamber|Research/,
  },
];
const INSTITUTION_TAIL = new RegExp(`\\s+${I}.*$`);
const CHAMBER_TAIL = /\s+(?:Chamber\s+of\s+Commerce|Research\s+Complex)$/;

// The words before the ampersand stay on one line: across a line break a signature's name joined the
// firm below it ("Priya Raman\nHarwood & Lane LLP" read as one company). The firm's name may still wrap
// after the ampersand.
const AMPERSAND_NAME = new RegExp(
  `\\b(?:[A-Z][A-Za-z.'’-]{1,63},?${H}+){1,4}(?:&|&amp;)\\s+[A-Z][A-Za-z.'’-]+(?:\\s+(?:LLP|LLC|L\\.L\\.P\\.|Inc\\.?|Co\\.?|Ltd\\.?|Company|Sons(?:\\s+Limited)?))?`,
  "g",
);

const QUOTED_ORG =
  /["“]([A-Z][A-Za-z0-9&.'’-]*(?:\s+(?:of|and|for|the|[A-Z][A-Za-z0-9&.'’-]*)){2,7})["”]\s*\(\s*["“]([A-Z][A-Za-z0-9]{1,20})["”]\s*\)/g;

/** Conformed signatures, the "/s/" mark included. */
export function findSignatures(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, [{ pattern: SIGNATURE, needs: "/s/" }], true);
  return finds.list;
}

/** Universities, schools, societies and the like, each followed by its stem of two or more words. */
export function findInstitutions(text: string): string[] {
  const finds = new Finds();
  for (const { pattern, needs } of INSTITUTIONS) {
    if (!needs.test(text)) continue;
    for (const m of text.matchAll(pattern)) {
      const whole = m[0].trim();
      finds.add(whole);
      const stem = whole.replace(INSTITUTION_TAIL, "").replace(CHAMBER_TAIL, "");
      if (stem !== whole && stem.trim().split(/\s+/).length >= 2) finds.add(stem.trim());
    }
  }
  return finds.list;
}

/**
 * Names joined by an ampersand, with an optional company suffix. Words of a role or heading before the
 * names are no part of them ("Management Accountant, Hargreaves & Lund" names Hargreaves & Lund), and
 * a phrase of ordinary words ("Sales & Support", "Health & Safety") names nobody.
 */
export function findAmpersandNames(text: string): string[] {
  const finds = new Finds();
  if (!text.includes("&")) return finds.list;
  for (const m of text.matchAll(AMPERSAND_NAME)) {
    const found = firmOfAmpersand(m[0].trim());
    if (found) finds.add(found);
  }
  return finds.list;
}

function firmOfAmpersand(found: string): string | null {
  const amp = found.search(/&(?:amp;)?/);
  const left = found.slice(0, amp);
  const rightWord = found.slice(amp).replace(/^&(?:amp;)?\s+/, "").split(/\s+/)[0];
  const bare = (w: string) => w.replace(/,$/, "");
  // Where the firm's own words begin: after role or heading words, and after a comma that closes them.
  const words = [...left.matchAll(/\S+/g)];
  let k = 0;
  for (let i = 0; i < words.length; i++) if (words[i][0].endsWith(",") && words.slice(0, i + 1).some((w) => isNonNameWord(bare(w[0])))) k = i + 1;
  while (k < words.length && isNonNameWord(bare(words[k][0]))) k += 1;
  if (k === words.length) return null;
  if (k > 0 && isNonNameWord(rightWord)) return null;
  return found.slice(words[k].index);
}

/** Quoted company names followed by their quoted short name in parentheses: long name, then short. */
export function findQuotedOrganisations(text: string): string[] {
  const finds = new Finds();
  for (const m of text.matchAll(QUOTED_ORG)) {
    finds.add(m[1].trim());
    finds.add(m[2].trim());
  }
  return finds.list;
}
