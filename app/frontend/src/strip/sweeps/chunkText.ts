import type { Chunk } from "./types";

export const SPAN_CHUNK_CHARS = 500;
export const SPAN_OVERLAP = 100;
export const RESIDUE_CHUNK_CHARS = 900;
export const RESIDUE_OVERLAP = 100;

const WHITE = /\s/;

function isInk(c: string | undefined): boolean {
  return c !== undefined && !WHITE.test(c);
}

/**
 * Cuts a text into overlapping windows of about `size` code units. A cut prefers the last line feed in
 * the window's tail (taken with it), else a place between words; a word longer than the window is cut
 * hard. Each window starts `overlap` before the previous cut, but always after the previous start.
 */
export function chunkText(text: string | null | undefined, size = SPAN_CHUNK_CHARS, overlap = SPAN_OVERLAP): Chunk[] {
  const t = text ?? "";
  const chunks: Chunk[] = [];
  // A window below one code unit would never advance past a line feed cut.
  const width = Math.max(1, Math.floor(size));
  let start = 0;
  while (start < t.length) {
    let cut = Math.min(start + width, t.length);
    if (cut < t.length) {
      const lineFeed = t.lastIndexOf("\n", cut);
      if (lineFeed > start + width - Math.min(400, width / 2)) {
        cut = lineFeed + 1;
      } else {
        let back = cut;
        while (back > start && isInk(t[back - 1]) && isInk(t[back])) back--;
        if (back > start + 1) cut = back;
      }
    }
    chunks.push({ start, end: cut, text: t.slice(start, cut) });
    if (cut >= t.length) break;
    start = Math.max(cut - overlap, start + 1);
  }
  return chunks;
}
