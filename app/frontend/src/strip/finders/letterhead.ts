// A letterhead: the sender's name alone on the first line, its address right below it. Nothing
// else in the line says "firm", so only that place does: the document's first line, directly above
// a line where the other finders see an address (a street line or a postcode).
import { isGivenName } from "./givenNames";
import { isNonNameWord } from "./wordLists";
import type { Find } from "./types";

const NAME_LINE = /^(?:\p{Lu}[\p{L}\p{M}'’&.-]*|&)(?:[ \t]+(?:\p{Lu}[\p{L}\p{M}'’&.-]*|&|of|and|the|for))*$/u;

/** The first line's name when the line below it holds an address's street line or postcode. */
export function findLetterhead(text: string, anchors: readonly Find[], known: readonly Find[]): Find[] {
  const first = /^[ \t\n]*([^\n]*)\n/.exec(text);
  if (!first) return [];
  const line = first[1].trim();
  const start = first.index + first[0].indexOf(line);
  const end = start + line.length;
  const next = first.index + first[0].length;
  const words = line.split(/[ \t]+/);
  if (words.length > 5 || !NAME_LINE.test(line) || words.every((w) => isNonNameWord(w) || w === "&")) return [];
  // The addressee's name on the first line of a letter without letterhead is a person's.
  if (isGivenName(words[0]) || known.some((k) => k.start < end && k.end > start)) return [];
  const lineEnd = text.indexOf("\n", next);
  const secondEnd = lineEnd < 0 ? text.length : lineEnd;
  const below = anchors.some((a) => a.start >= next && a.start < secondEnd);
  return below ? [{ start, end, cls: "COMPANY", kind: "letterhead" }] : [];
}
