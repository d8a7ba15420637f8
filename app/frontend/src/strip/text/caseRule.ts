// Matching ignores letter case, so "MIRA VOS" in a heading is found. But a row whose words are all
// ordinary English words ("Will", "Bridge", "Rose Lane") would then hide those words wherever they
// stand in prose ("the builder will be there"). Such a row hides its capitalised and all-capitals
// occurrences, and its lower-case ones only when the reviewer marks it case-free.
import { toOneForm } from "./oneForm";
import { ORDINARY_WORDS_TEXT } from "./ordinaryWords";

let words: ReadonlySet<string> | null = null;

/** The ordinary lower-case words (Debian's English word lists), built on first use. */
function ordinaryWords(): ReadonlySet<string> {
  words ??= new Set(ORDINARY_WORDS_TEXT.split(" "));
  return words;
}

const WORD_RUN = /[\p{L}\p{N}]+/gu;
const UPPER = /[\p{Lu}\p{Lt}]/u;

/** Whether the text holds a capital letter. */
export function hasCapital(text: string): boolean {
  return UPPER.test(text);
}

/**
 * Whether a row's lower-case occurrences stay readable unless it is case-free: the row is written with
 * a capital and every word of it is an ordinary lower-case word. A row typed in lower case asks for
 * lower case, so it keeps hiding it.
 */
export function spareLowerCase(span: string): boolean {
  const t = toOneForm(span);
  if (!hasCapital(t)) return false;
  const runs = t.match(WORD_RUN);
  if (runs === null) return false;
  const known = ordinaryWords();
  return runs.every((w) => known.has(w.toLowerCase()));
}
