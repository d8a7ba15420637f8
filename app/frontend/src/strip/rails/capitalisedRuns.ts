import { ABBREVIATIONS, KNOWN_ACRONYMS, NAME_CONNECTORS, SENTENCE_WORDS } from "./wordSets";

/** A word of the capitalised-run finder. */
export interface RunToken {
  /** The word as it occurs in the text. */
  w: string;
  /** The word without a sentence-final period. */
  core: string;
  start: number;
  /** start + length of `core`. */
  end: number;
  /** True when the word ended a sentence. */
  breakAfter: boolean;
}

/**
 * Splits a sentence-final period off a word. The period stays (and ends nothing) after an initial, in
 * a word with two or more periods (‘U.S.’) and after a known abbreviation (‘Corp.’).
 */
export function splitFinalPeriod(word: string): { core: string; breakAfter: boolean } {
  if (!word.endsWith(".")) return { core: word, breakAfter: false };
  const stem = word.slice(0, -1);
  const initial = [...stem].length === 1;
  const periods = word.split(".").length - 1;
  if (initial || periods >= 2 || ABBREVIATIONS.has(stem.toLowerCase())) return { core: word, breakAfter: false };
  return { core: stem, breakAfter: true };
}

const TOKEN = /[\p{L}0-9][\p{L}0-9.&/'’-]*/gu;
const CODE = /^\d[\dA-Za-z.-]*$/;
const HAS_LETTER = /[A-Za-z]/;
const ORDINAL = /^\d+(?:st|nd|rd|th)$/i;
const FILING_FORM = /^\d+-?[KQF]$/i;
const UPPER_START = /^\p{Lu}/u;
const HAS_UPPER = /\p{Lu}/u;
const CAMEL_START = /^\p{Lu}\p{Ll}+\p{Lu}/u;
const WHITE_ONLY = /^\s*$/;

function tokenise(text: string): RunToken[] {
  const tokens: RunToken[] = [];
  for (const m of text.matchAll(TOKEN)) {
    const start = m.index ?? 0;
    const { core, breakAfter } = splitFinalPeriod(m[0]);
    tokens.push({ w: m[0], core, start, end: start + core.length, breakAfter });
  }
  return tokens;
}

/** Only white space, at most three units and no blank line between the two words. */
function adjacent(text: string, a: RunToken, b: RunToken): boolean {
  const from = a.start + a.w.length;
  if (b.start - from > 3) return false;
  const gap = text.slice(from, b.start);
  return WHITE_ONLY.test(gap) && !gap.includes("\n\n");
}

function isCode(core: string): boolean {
  return CODE.test(core) && HAS_LETTER.test(core) && !ORDINAL.test(core) && !FILING_FORM.test(core);
}

function standsAlone(core: string, frequency: ReadonlyMap<string, number>): boolean {
  if (SENTENCE_WORDS.has(core) || [...core].length < 3) return false;
  const allCapitals = core === core.toUpperCase() && HAS_UPPER.test(core) && !KNOWN_ACRONYMS.has(core.toLowerCase());
  return allCapitals || CAMEL_START.test(core) || (frequency.get(core) ?? 0) >= 3;
}

/**
 * Candidate names by shape: codes (‘12B’) first, then runs of capitalised words (joined by a single
 * lower-case connector such as ‘of’) and single words that look like names, each with how often it
 * was found. Keys keep their order of first insertion.
 */
export function findCapitalisedRuns(text: string | null | undefined): Map<string, number> {
  const t = text ?? "";
  const tokens = tokenise(t);
  const counts = new Map<string, number>();
  const add = (key: string) => counts.set(key, (counts.get(key) ?? 0) + 1);

  const frequency = new Map<string, number>();
  for (const tok of tokens) frequency.set(tok.core, (frequency.get(tok.core) ?? 0) + 1);

  for (const tok of tokens) if (isCode(tok.core)) add(tok.core);

  const upper = (i: number) => UPPER_START.test(tokens[i].core);
  let f = 0;
  while (f < tokens.length) {
    if (!upper(f)) {
      f++;
      continue;
    }
    let c = f;
    let p = f;
    while (c + 1 < tokens.length && !tokens[c].breakAfter && adjacent(t, tokens[c], tokens[c + 1])) {
      if (upper(c + 1)) {
        c += 1;
        p = c;
      } else if (
        NAME_CONNECTORS.has(tokens[c + 1].core) &&
        c + 2 < tokens.length &&
        !tokens[c + 1].breakAfter &&
        upper(c + 2) &&
        adjacent(t, tokens[c + 1], tokens[c + 2])
      ) {
        c += 2;
        p = c;
      } else {
        break;
      }
    }
    let first = f;
    while (p > first && SENTENCE_WORDS.has(tokens[first].core)) first++;
    if (p > first) add(t.slice(tokens[first].start, tokens[p].end));
    else if (standsAlone(tokens[first].core, frequency)) add(tokens[first].core);
    f = p + 1;
  }
  return counts;
}
