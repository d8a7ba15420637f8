import { namePattern } from "../text";

/** Whole-word matches of a span, or null when no pattern can be built from it. */
function patternMatches(text: string, span: string): number | null {
  // An empty pattern would match between every two characters.
  if (span.trim() === "") return 0;
  let pattern: RegExp | null;
  try {
    pattern = namePattern(span);
  } catch {
    return null;
  }
  if (!pattern) return null;
  return Array.from(text.matchAll(pattern)).length;
}

function plainOccurrences(text: string, span: string): number {
  if (span === "") return 0;
  let count = 0;
  for (let at = text.indexOf(span); at >= 0; at = text.indexOf(span, at + span.length)) count += 1;
  return count;
}

/** Whole-word, case-insensitive occurrences of a span (plain ones if no pattern can be built); 0 allowed. */
export function countWholeWords(text: string | null | undefined, span: string | null | undefined): number {
  const t = text ?? "";
  const s = span ?? "";
  return patternMatches(t, s) ?? plainOccurrences(t, s);
}

/** Occurrences of a row's span, at least 1: the row exists because the span was found. */
export function countOccurrences(text: string | null | undefined, span: string | null | undefined): number {
  return Math.max(1, countWholeWords(text, span));
}

/** Whole-word matches of a protected term after collapsing its white space; 0 when none or unbuildable. */
export function countTermMatches(text: string | null | undefined, term: string | null | undefined): number {
  const collapsed = (term ?? "").replace(/\s+/g, " ").trim();
  if (collapsed === "") return 0;
  return patternMatches(text ?? "", collapsed) ?? 0;
}
