import type { Piece } from "./highlight";

/** A piece of the original's text, marked when it lies in a passage the author hid. */
export type MarkedPiece = Piece & { hidden?: true };

/**
 * The pieces cut again where a hidden passage begins or ends, each piece inside one marked `hidden`.
 * Ranges are in text order and do not overlap; pieces keep their kind and reference.
 */
export function markHidden(pieces: readonly Piece[], ranges: readonly { s: number; e: number }[]): MarkedPiece[] {
  if (ranges.length === 0) return pieces as MarkedPiece[];
  const out: MarkedPiece[] = [];
  let r = 0;
  for (const piece of pieces) {
    let s = piece.s;
    while (s < piece.e) {
      while (r < ranges.length && ranges[r].e <= s) r += 1;
      const range = ranges[r];
      if (range === undefined || range.s >= piece.e) {
        out.push({ ...piece, s });
        break;
      }
      if (range.s > s) {
        out.push({ ...piece, s, e: range.s });
        s = range.s;
      }
      const e = Math.min(range.e, piece.e);
      out.push({ ...piece, s, e, hidden: true });
      s = e;
    }
  }
  return out;
}
