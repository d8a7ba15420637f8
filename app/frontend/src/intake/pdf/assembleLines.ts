import type { AccentPlacement } from "./accentPlacement";
import { composeAccent, isSpacingAccent } from "./spacingAccents";

/** One text item of a page as the PDF library gives it: its string, text matrix and advance. */
export interface PdfTextItem {
  str: string;
  /** Text matrix [a, b, c, d, x, y]; x and y are the item's origin in the page's user space. */
  transform: number[];
  /** Advance of the whole string in user space; without it, items on a line are joined as they are. */
  width?: number;
}

interface Piece {
  x: number;
  /** Where the piece ends (x + width), or NaN when its width is not known. */
  end: number;
  /** Font size in user space, from the text matrix. */
  size: number;
  str: string;
  /** Where the piece's last character stands among the page's spacing accents, when it is one. */
  lastAccent: number;
}

interface Line {
  y: number;
  pieces: Piece[];
}

// Items whose rounded baselines lie this close share a line (sub- and superscripts, jitter).
const LINE_TOLERANCE = 2;
// A gap wider than this share of the font size between two pieces is a word break (a column or table
// gap the text itself does not spell out); narrower gaps are kerning, and touching pieces one word.
const WORD_GAP = 0.1;
// A piece that starts this far (share of the font size) back inside the one before it was drawn over it.
const OVERLAP = 0.05;

/**
 * Builds a page's text: items grouped into lines by baseline, lines top first, items left to right.
 * A space goes between two pieces whose gap is wider than a tenth of the font size, and a spacing
 * accent drawn over a letter is composed with it ("P´eter" reads "Péter"). Given where the page's
 * accents were drawn (`placements`, in the order of the items), a space the library read before an
 * accent drawn in place over the next letter is dropped with it ("P ´" and "eter" read "Péter").
 */
export function assembleLines(items: readonly PdfTextItem[], placements: readonly AccentPlacement[] = []): string {
  const lines: Line[] = [];
  let accents = 0;
  for (const item of items) {
    if (item.str === "") continue;
    const [, , c, d, x, rawY] = item.transform;
    const y = Math.round(rawY);
    let line = lines.find((candidate) => Math.abs(candidate.y - y) <= LINE_TOLERANCE);
    if (!line) {
      line = { y, pieces: [] };
      lines.push(line);
    }
    const width = typeof item.width === "number" && Number.isFinite(item.width) ? item.width : NaN;
    accents += countAccents(item.str);
    const lastAccent = isSpacingAccent(item.str.at(-1) ?? "") ? accents - 1 : -1;
    line.pieces.push({ x, end: x + width, size: Math.hypot(c, d), str: item.str, lastAccent });
  }
  // Placements are told apart by their order alone, so they are used only when they can cover every accent.
  const placed = placements.length >= accents ? placements : [];
  // Array sort is stable, so equal keys keep their order of making.
  return [...lines]
    .sort((a, b) => b.y - a.y)
    .map((line) => joinPieces(placeLooseAccents([...line.pieces].sort((a, b) => a.x - b.x)), placed))
    .join("\n");
}

function countAccents(str: string): number {
  let n = 0;
  for (const char of str) if (isSpacingAccent(char)) n += 1;
  return n;
}

function joinPieces(pieces: Piece[], placements: readonly AccentPlacement[]): string {
  let text = "";
  let prev: Piece | undefined;
  for (const piece of pieces) {
    let str = piece.str;
    if (prev !== undefined) {
      const gap = piece.x - prev.end;
      const size = prev.size || piece.size;
      const accent = text.at(-1) ?? "";
      const composed = gap < -OVERLAP * size && isSpacingAccent(accent) ? composeAccent(accent, str[0]) : null;
      if (composed !== null) {
        // The accent ends the piece before and the next piece was drawn back under it.
        text = text.slice(0, -1);
        if (readSpaceBefore(text, placements[prev.lastAccent], str[0])) text = text.slice(0, -1);
        str = composed + str.slice(1);
      } else if (gap > WORD_GAP * size && !/\s$/.test(text) && !/^\s/.test(str)) {
        text += " ";
      }
    }
    text += str;
    prev = piece;
  }
  return text;
}

/**
 * Whether `text` ends with a space the library read before an accent drawn in place over `letter`: the
 * placement must be of the same glyphs, so a placement that belongs to another accent changes nothing.
 */
function readSpaceBefore(text: string, placement: AccentPlacement | undefined, letter: string): boolean {
  if (placement === undefined || !placement.inPlace || placement.letter !== letter) return false;
  return text.length >= 2 && text.at(-1) === " " && text.at(-2) === placement.before;
}

/**
 * An accent drawn as a piece of its own, whose middle lies over a letter of another piece, is composed
 * into that letter and leaves the line. The letter is found from the piece's average glyph width.
 */
function placeLooseAccents(pieces: Piece[]): Piece[] {
  const kept: Piece[] = [];
  for (const piece of pieces) {
    const accent = piece.str.trim();
    if (!isSpacingAccent(accent) || [...accent].length !== 1 || Number.isNaN(piece.end)) {
      kept.push(piece);
      continue;
    }
    const middle = (piece.x + piece.end) / 2;
    const under = pieces.find((other) => other !== piece && !Number.isNaN(other.end) && other.x <= middle && middle < other.end);
    const at = under ? Math.floor(((middle - under.x) / (under.end - under.x)) * under.str.length) : -1;
    const composed = under ? composeAccent(accent, under.str[at]) : null;
    if (under && composed !== null) under.str = under.str.slice(0, at) + composed + under.str.slice(at + 1);
    else kept.push(piece);
  }
  return kept;
}
