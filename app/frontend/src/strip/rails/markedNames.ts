import { cleanSpan } from "../text";

// The names are the matches of "((?:[A-Z][A-Za-z'’-]*[ ]?){1,3})\s?[®™]" (global), group 1 cleaned.
// Run as a regular expression that pattern backtracks without bound on long capitalised stretches
// with no mark after them, so this scanner finds exactly its matches in one pass:
// a match lies inside one stretch of the word characters (letters ' ’ - and space) followed by the
// mark, or by one other white-space character and the mark; the stretch ends in at most two spaces
// (one kept by the last word, one taken by the optional white space); and the match starts at the
// leftmost capital from which at most three single-spaced words, each after the first beginning with
// a capital, reach that end.

const SPACE = 0x20;

function isWordUnit(c: number): boolean {
  return (
    (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a) || c === 0x27 || c === 0x2019 || c === 0x2d || c === SPACE
  );
}

function isCapital(c: number): boolean {
  return c >= 0x41 && c <= 0x5a;
}

function isMark(c: number): boolean {
  return c === 0xae || c === 0x2122;
}

const WHITE = /\s/;

/** Group 1 of the match inside the stretch [from, to), or null when the stretch holds none. */
function markedGroup(t: string, from: number, to: number): string | null {
  let spacesAllowed: number;
  if (to < t.length && isMark(t.charCodeAt(to))) spacesAllowed = 2;
  else if (to + 1 < t.length && WHITE.test(t[to]) && isMark(t.charCodeAt(to + 1))) spacesAllowed = 1;
  else return null;

  let coreEnd = to;
  let trailing = 0;
  while (coreEnd > from && t.charCodeAt(coreEnd - 1) === SPACE && trailing < spacesAllowed) {
    coreEnd--;
    trailing++;
  }
  if (coreEnd === from || t.charCodeAt(coreEnd - 1) === SPACE) return null;

  let start = -1;
  let wordEnd = coreEnd;
  for (let word = 1; word <= 3; word++) {
    let wordStart = wordEnd;
    while (wordStart > from && t.charCodeAt(wordStart - 1) !== SPACE) wordStart--;
    for (let i = wordStart; i < wordEnd; i++) {
      if (isCapital(t.charCodeAt(i))) {
        start = i;
        break;
      }
    }
    // An earlier word can join only when this one begins with a capital after exactly one space.
    if (!isCapital(t.charCodeAt(wordStart))) break;
    if (wordStart - 2 < from || t.charCodeAt(wordStart - 2) === SPACE) break;
    wordEnd = wordStart - 1;
  }
  if (start < 0) return null;
  // Up to one trailing space belongs to the last word; a second one went to the optional white space.
  const groupEnd = spacesAllowed === 2 && trailing === 2 ? to - 1 : to;
  return t.slice(start, groupEnd);
}

/** Names marked with ® or ™ (up to three capitalised words before the mark), cleaned, distinct, in order. */
export function findMarkedNames(text: string | null | undefined): string[] {
  const t = text ?? "";
  const names = new Set<string>();
  let i = 0;
  while (i < t.length) {
    if (!isWordUnit(t.charCodeAt(i))) {
      i++;
      continue;
    }
    let end = i;
    while (end < t.length && isWordUnit(t.charCodeAt(end))) end++;
    const group = markedGroup(t, i, end);
    if (group !== null) {
      const name = cleanSpan(group);
      if (name !== "") names.add(name);
    }
    i = end;
  }
  return [...names];
}
