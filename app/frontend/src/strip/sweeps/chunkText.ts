import type { Chunk } from "./types";

export const SPAN_CHUNK_CHARS = 500;
export const SPAN_OVERLAP = 100;
export const RESIDUE_CHUNK_CHARS = 900;
export const RESIDUE_OVERLAP = 100;

const WHITE = /\s/;
const LINE_FEED = 10;

// Whether the code unit at `at` is there and is not white space ("\s"); the common cases skip the pattern.
function isInk(t: string, at: number): boolean {
  if (at >= t.length) return false;
  const c = t.charCodeAt(at);
  if (c < 0x80) return c !== 32 && (c < 9 || c > 13);
  // Surrogates (the halves of emoji and other astral characters) are never white space.
  if (c >= 0xd800 && c <= 0xdfff) return true;
  return !WHITE.test(t[at]);
}

// True when `at` falls between the two halves of a surrogate pair.
function splitsPair(t: string, at: number): boolean {
  if (at <= 0 || at >= t.length) return false;
  const before = t.charCodeAt(at - 1);
  const after = t.charCodeAt(at);
  return before >= 0xd800 && before <= 0xdbff && after >= 0xdc00 && after <= 0xdfff;
}

// The last line feed at or before `cut` that lies after `floor`, or -1. Only the window's tail is read:
// searching back to the start of the text made chunking quadratic on text without line feeds.
function lastLineFeedAfter(t: string, cut: number, floor: number): number {
  for (let i = Math.min(cut, t.length - 1); i > floor; i--) if (t.charCodeAt(i) === LINE_FEED) return i;
  return -1;
}

/**
 * Cuts a text into overlapping windows of about `size` code units. A cut prefers the last line feed in
 * the window's tail (taken with it), else a place between words; a word longer than the window is cut
 * hard. Each window starts `overlap` before the previous cut, but always after the previous start.
 * No cut and no start falls inside a surrogate pair, so no chunk begins or ends with half a character.
 * A line-feed or word cut that would not pass the previous chunk's end is not taken (the window is cut
 * hard instead): otherwise a paragraph followed by a long unbroken run is sent again once per unit of
 * its length, each time to the same cut.
 */
export function chunkText(text: string | null | undefined, size = SPAN_CHUNK_CHARS, overlap = SPAN_OVERLAP): Chunk[] {
  const t = text ?? "";
  const chunks: Chunk[] = [];
  // A window below one code unit would never advance past a line feed cut.
  const width = Math.max(1, Math.floor(size));
  const tail = Math.min(400, width / 2);
  let start = 0;
  let previousCut = 0;
  while (start < t.length) {
    let cut = Math.min(start + width, t.length);
    if (cut < t.length) {
      const lineFeed = lastLineFeedAfter(t, cut, start + width - tail);
      if (lineFeed >= 0 && lineFeed + 1 > previousCut) {
        cut = lineFeed + 1;
      } else {
        let back = cut;
        while (back > start && isInk(t, back - 1) && isInk(t, back)) back--;
        if (back > start + 1 && back > previousCut) cut = back;
        // A hard cut inside a pair moves before it, or past it when the pair opens the window.
        else if (splitsPair(t, cut)) cut = cut - 1 > start ? cut - 1 : cut + 1;
      }
    }
    chunks.push({ start, end: cut, text: t.slice(start, cut) });
    if (cut >= t.length) break;
    previousCut = cut;
    let next = Math.max(cut - overlap, start + 1);
    if (splitsPair(t, next)) next = next - 1 > start ? next - 1 : next + 1;
    start = next;
  }
  return chunks;
}
