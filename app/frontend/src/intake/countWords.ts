/** Counts the pieces of a text between runs of ECMAScript white space; null or undefined count as empty. */
export function countWords(text: string | null | undefined): number {
  if (!text) return 0;
  // A walk over the code units: a document of millions of words makes no match objects.
  let count = 0;
  let inWord = false;
  for (let i = 0; i < text.length; i++) {
    const space = isWhiteSpace(text.charCodeAt(i));
    if (!space && !inWord) count += 1;
    inWord = !space;
  }
  return count;
}

// ECMAScript's \s: white space and line terminators, the Unicode space separators and U+FEFF.
function isWhiteSpace(c: number): boolean {
  if (c <= 0x20) return c === 0x20 || (c >= 0x09 && c <= 0x0d);
  if (c < 0xa0) return false;
  return (
    c === 0xa0 || c === 0x1680 || (c >= 0x2000 && c <= 0x200a) || c === 0x2028 || c === 0x2029 ||
    c === 0x202f || c === 0x205f || c === 0x3000 || c === 0xfeff
  );
}
