import { toOneForm } from "../text";
import { spanSearchFor, type SearchOptions } from "../text/spanSearch";

function plainOccurrences(text: string, span: string): number {
  if (span === "") return 0;
  let count = 0;
  for (let at = text.indexOf(span); at >= 0; at = text.indexOf(span, at + span.length)) count += 1;
  return count;
}

/**
 * Occurrences of a span as masking finds them: whole words, in the search form (any apostrophe, dash,
 * spacing or line-end break the text writes), with the row's case rule; plain ones if no pattern can
 * be built. 0 when it does not occur.
 */
export function countWholeWords(text: string | null | undefined, span: string | null | undefined, options: SearchOptions = {}): number {
  const t = text ?? "";
  const s = toOneForm(span ?? "");
  // An empty pattern would match between every two characters.
  if (s.trim() === "") return 0;
  return spanSearchFor(t).matches(s, options)?.length ?? plainOccurrences(t, s);
}

/**
 * Occurrences of a row's span in the document. 0 when the text does not hold it: the table says so
 * ("not in the text") and the export does not count it as found.
 */
export function countOccurrences(text: string | null | undefined, span: string | null | undefined, options: SearchOptions = {}): number {
  return countWholeWords(text, span, options);
}

/** Whole-word matches of a protected term after collapsing its white space; 0 when none or unbuildable. */
export function countTermMatches(text: string | null | undefined, term: string | null | undefined, options: SearchOptions = {}): number {
  const collapsed = (term ?? "").replace(/\s+/g, " ").trim();
  if (collapsed === "") return 0;
  return spanSearchFor(text ?? "").matches(toOneForm(collapsed), options)?.length ?? 0;
}
