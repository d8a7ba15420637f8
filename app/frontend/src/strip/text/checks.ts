import { namePattern } from "./namePattern";
import { toOneForm } from "./oneForm";
import { spanSearchFor } from "./spanSearch";
import type { MaskRow, MaybeText } from "./types";
import { FRAGMENT_STOP_WORDS } from "./wordSets";

/**
 * True when the span stands as a whole word in the text. A span that cannot become a pattern
 * counts when the text contains it literally; an empty or blank span never occurs.
 */
export function occursIn(text: MaybeText, span: MaybeText): boolean {
  const t = toOneForm(text);
  const s = toOneForm(span);
  if (!/\S/.test(s)) return false;
  const pattern = namePattern(s, "iu");
  return pattern === null ? t.includes(s) : pattern.test(t);
}

/** Verify-by-extraction: the live rows whose text still occurs in the redacted text. */
export function findSurvivors<R extends MaskRow>(
  redactedText: MaybeText,
  rows: readonly R[] | null | undefined,
): R[] {
  const occurs = occurrenceTest(redactedText);
  return (rows ?? []).filter((r) => r != null && !r.dead && occurs(r.text ?? ""));
}

// `occursIn` for many spans of one text, sharing one index of the text.
// Both sides in one form: a survivor is found whichever form the text or the row is stored in, a name
// written with a ligature ("Griﬃths") included.
function occurrenceTest(text: MaybeText): (span: string) => boolean {
  const t = toOneForm(text);
  const search = spanSearchFor(t);
  return (raw) => {
    const span = toOneForm(raw);
    if (!/\S/.test(span)) return false;
    return search.occurs(span) ?? t.includes(span);
  };
}

/** Words (four or more letters or digits, not generic) of live rows that still stand in the redacted text. */
export function findFragments(redactedText: MaybeText, rows: readonly MaskRow[] | null | undefined): string[] {
  const occurs = occurrenceTest(redactedText);
  const found: string[] = [];
  for (const r of rows ?? []) {
    if (r == null || r.dead) continue;
    for (const raw of (r.text ?? "").split(/\s+/)) {
      const word = raw.replace(/[^\p{L}\p{N}]/gu, "");
      if (word.length < 4 || FRAGMENT_STOP_WORDS.has(word.toLowerCase())) continue;
      if (!found.includes(word) && occurs(word)) found.push(word);
    }
  }
  return found;
}
