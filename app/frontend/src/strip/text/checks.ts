import { toOneForm } from "./oneForm";
import { SpanSearch, spanSearchFor, type SearchOptions } from "./spanSearch";
import type { MaskRow, MaybeText } from "./types";
import { FRAGMENT_STOP_WORDS } from "./wordSets";

/**
 * True when the span stands as a whole word in the text, read in the search form as masking reads
 * it. A span that cannot become a pattern counts when the text contains it literally; an empty or
 * blank span never occurs.
 */
export function occursIn(text: MaybeText, span: MaybeText, options: SearchOptions = {}): boolean {
  return occurrenceTest(text, new SpanSearch(toOneForm(text)))(span ?? "", options);
}

/**
 * Verify-by-extraction: the live rows whose text can still be read in the redacted text, in any of
 * the forms masking hides (a curly apostrophe, a minus sign for a hyphen, a word broken at a line end,
 * a letter-spaced heading …), with the row's own case rule.
 */
export function findSurvivors<R extends MaskRow>(
  redactedText: MaybeText,
  rows: readonly R[] | null | undefined,
): R[] {
  const occurs = occurrenceTest(redactedText);
  return (rows ?? []).filter((r) => r != null && !r.dead && occurs(r.text ?? "", { caseFree: r.caseFree }));
}

// `occursIn` for many spans of one text, sharing one index of the text.
function occurrenceTest(text: MaybeText, search?: SpanSearch): (span: string, options: SearchOptions) => boolean {
  const t = toOneForm(text);
  const index = search ?? spanSearchFor(t);
  return (raw, options) => {
    const span = toOneForm(raw);
    if (!/\S/.test(span)) return false;
    return index.occurs(span, options) ?? t.includes(span);
  };
}

/**
 * Words (runs of four or more letters or digits, not generic) of live rows that still stand in the
 * redacted text: "Kierkegård" of "Kierkegård-Holm", "Église" of "l’Église".
 */
export function findFragments(redactedText: MaybeText, rows: readonly MaskRow[] | null | undefined): string[] {
  const occurs = occurrenceTest(redactedText);
  const found: string[] = [];
  for (const r of rows ?? []) {
    if (r == null || r.dead) continue;
    for (const word of toOneForm(r.text ?? "").match(/[\p{L}\p{N}\p{M}]+/gu) ?? []) {
      if (word.length < 4 || FRAGMENT_STOP_WORDS.has(word.toLowerCase())) continue;
      if (!found.includes(word) && occurs(word, { caseFree: r.caseFree })) found.push(word);
    }
  }
  return found;
}
