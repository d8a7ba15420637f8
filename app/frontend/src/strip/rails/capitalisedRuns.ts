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
const LINE_BREAK = /[\n\r\v\f\u2028\u2029]/;

function tokenise(text: string): RunToken[] {
  const tokens: RunToken[] = [];
  for (const m of text.matchAll(TOKEN)) {
    const start = m.index ?? 0;
    const { core, breakAfter } = splitFinalPeriod(m[0]);
    tokens.push({ w: m[0], core, start, end: start + core.length, breakAfter });
  }
  return tokens;
}

/**
 * How two words stand apart: "space" when only white space of at most three units on one line lies
 * between them, "line" when that white space holds one line break (no blank line), else "apart".
 */
function gapBetween(text: string, a: RunToken, b: RunToken): "space" | "line" | "apart" {
  const from = a.start + a.w.length;
  if (b.start - from > 3) return "apart";
  const gap = text.slice(from, b.start);
  if (!WHITE_ONLY.test(gap) || gap.includes("\n\n")) return "apart";
  return LINE_BREAK.test(gap) ? "line" : "space";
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
 *
 * A run stays on its line: in a signature block or letterhead each line is its own thing, and a name
 * joined to the firm on the line below ("Priya Raman\nHarwood") would be classed as one or the other.
 * Where a line break alone cut a run, each side is a candidate even when it is one word, so a name
 * wrapped over two lines ("Priya\nRaman") is still asked about, a word at a time.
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
  // The next word the run at c takes (c + 1, or c + 2 over a connector), and how it stands from the run.
  const next = (c: number): { at: number; gap: "space" | "line" } | null => {
    if (c + 1 >= tokens.length || tokens[c].breakAfter) return null;
    const first = gapBetween(t, tokens[c], tokens[c + 1]);
    if (first === "apart") return null;
    if (upper(c + 1)) return { at: c + 1, gap: first };
    if (!NAME_CONNECTORS.has(tokens[c + 1].core) || c + 2 >= tokens.length || tokens[c + 1].breakAfter || !upper(c + 2)) return null;
    const second = gapBetween(t, tokens[c + 1], tokens[c + 2]);
    if (second === "apart") return null;
    return { at: c + 2, gap: first === "line" || second === "line" ? "line" : "space" };
  };

  let f = 0;
  // The first word of a run that a line break cut from the one before.
  let continued = -1;
  while (f < tokens.length) {
    if (!upper(f)) {
      f++;
      continue;
    }
    let p = f;
    let step = next(p);
    while (step !== null && step.gap === "space") {
      p = step.at;
      step = next(p);
    }
    const cut = step !== null;
    let first = f;
    while (p > first && SENTENCE_WORDS.has(tokens[first].core)) first++;
    if (p > first) add(t.slice(tokens[first].start, tokens[p].end));
    else if (standsAlone(tokens[first].core, frequency)) add(tokens[first].core);
    else if ((cut || continued === f) && !SENTENCE_WORDS.has(tokens[first].core)) add(tokens[first].core);
    continued = step !== null ? step.at : -1;
    f = p + 1;
  }
  return counts;
}
