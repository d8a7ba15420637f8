/**
 * A copy of `text` that does not keep a larger string alive. Engines take a piece of a long string as
 * a view that holds the whole of it: a few words read from a 64 MiB part would otherwise keep the part
 * in memory for as long as the document is open. Joining forces a fresh flat string, and the piece cut
 * from that one holds only the text itself (and one spare character).
 */
export function ownCopy(text: string): string {
  // Short strings are copied by every engine already; a piece of one holds nothing larger.
  if (text.length < 2) return text;
  return (text + " ").slice(0, -1);
}

/**
 * Makes the engine forget the text of the last successful regular-expression match. It keeps that
 * text for the legacy `RegExp.input`, and a match over a piece of a part keeps the whole part alive
 * until some other match replaces it; a match over the empty string replaces it now.
 */
export function forgetLastMatch(): void {
  /^/.test("");
}
