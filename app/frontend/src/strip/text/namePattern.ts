import { escapePattern } from "./normalise";
import type { MaybeText } from "./types";

const HONORIFIC = /^(?:Mr|Ms|Mrs|Dr|Prof|Mdm|Messrs)\.$/i;
// Chinese and Japanese write no space between words, and Korean particles join the word before them:
// a name there stands between other letters, so these scripts' characters bound no word.
const UNSPACED = "\\p{Script=Han}\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Hangul}";
/** A character that continues a word: a number, or a letter of a script that spaces its words. */
export const WORD_CHAR_SOURCE = `(?![${UNSPACED}])[\\p{L}\\p{N}]`;
const STARTS_WORDLIKE = new RegExp(`^(?:${WORD_CHAR_SOURCE})`, "u");
const ENDS_WORDLIKE = new RegExp(`(?:${WORD_CHAR_SOURCE})$`, "u");

const NOT_AFTER_WORD = `(?<!${WORD_CHAR_SOURCE})`;
const NOT_BEFORE_WORD = `(?!${WORD_CHAR_SOURCE})`;

/** A span pattern in parts: the words and joiners, and whether it is fenced by look-arounds. */
export interface NamePatternParts {
  body: string;
  lookBehind: boolean;
  lookAhead: boolean;
}

/** The parts of the span's pattern, or null when the span holds nothing but white space. */
export function namePatternParts(span: MaybeText): NamePatternParts | null {
  const s = span ?? "";
  if (!/\S/.test(s)) return null;
  const words = s.split(/\s+/);
  let body = "";
  words.forEach((w, i) => {
    body += escapePattern(w);
    if (i < words.length - 1) body += HONORIFIC.test(w) ? "\\s*" : "\\s+";
  });
  return { body, lookBehind: STARTS_WORDLIKE.test(s), lookAhead: ENDS_WORDLIKE.test(s) };
}

/** The pattern source of `namePattern`, or null when the span holds nothing but white space. */
export function namePatternSource(span: MaybeText): string | null {
  const parts = namePatternParts(span);
  if (parts === null) return null;
  return (parts.lookBehind ? NOT_AFTER_WORD : "") + parts.body + (parts.lookAhead ? NOT_BEFORE_WORD : "");
}

/**
 * The whole-word, white-space-tolerant search pattern of a span, compiled with `flags` plus the
 * Unicode flag. Null when the span is empty or white space only (it would match everywhere) or the
 * flags are not valid.
 */
export function namePattern(span: MaybeText, flags = "gi"): RegExp | null {
  const source = namePatternSource(span);
  if (source === null) return null;
  const f = flags.includes("u") ? flags : flags + "u";
  try {
    return new RegExp(source, f);
  } catch {
    return null;
  }
}
