import type { AccentPlacement } from "./accentPlacement";
import { closeLetterSpacing, closeSpacedItem, SMALL_CAPS_GAP, smallCapsSplit } from "./letterSpacing";
import { readingOrder } from "./readingOrder";
import { composeAccent, isSpacingAccent } from "./spacingAccents";
import { isUpright, rotatedRows } from "./rotatedText";

/** One text item of a page as the PDF library gives it: its string, text matrix and advance. */
export interface PdfTextItem {
  str: string;
  /** Text matrix [a, b, c, d, x, y]; x and y are the item's origin in the page's user space. */
  transform: number[];
  /** Advance of the whole string in user space; without it, items on a line are joined as they are. */
  width?: number;
}

export interface Piece {
  x: number;
  /** Where the piece ends (x + width), or NaN when its width is not known. */
  end: number;
  /** Font size in user space, from the text matrix. */
  size: number;
  str: string;
  /** Where the piece's last character stands among the page's spacing accents, when it is one. */
  lastAccent: number;
  /** The item held a letter-spaced run, closed up in `str`. */
  spaced?: boolean;
}

export interface Line {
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

/** A page's text items sorted out: upright ones on baseline rows (top first), rotated ones apart. */
export interface PageRows {
  rows: Line[];
  rotated: PdfTextItem[];
  /** How many spacing accents the items hold, rotated ones included. */
  accents: number;
}

/**
 * Builds a page's text: the page cut into blocks (columns, table cells, boxes) and read in reading
 * order, each block's items grouped into lines by baseline, lines top first, items left to right.
 * A space goes between two pieces whose gap is wider than a tenth of the font size, and a spacing
 * accent drawn over a letter is composed with it ("P´eter" reads "Péter"). Given where the page's
 * accents were drawn (`placements`, in the order of the items), a space the library read before an
 * accent drawn in place over the next letter is dropped with it ("P ´" and "eter" read "Péter").
 */
export function assembleLines(items: readonly PdfTextItem[], placements: readonly AccentPlacement[] = []): string {
  const { rows, rotated, accents } = baselineRows(items);
  // Placements are told apart by their order alone, so they are used only when they can cover every accent.
  const placed = placements.length >= accents ? placements : [];
  const upright = readingOrder(rows).map((line) => ({
    y: line.y,
    text: joinPieces(placeLooseAccents(line.pieces), placed),
  }));
  // A rotated line stands on its own, before the first upright line that begins below its top.
  for (const turned of rotatedRows(rotated)) {
    const text = joinPieces(turned.pieces.map((piece) => ({ ...piece, lastAccent: -1 })), placed);
    const at = upright.findIndex((line) => line.y < turned.top);
    upright.splice(at < 0 ? upright.length : at, 0, { y: turned.top, text });
  }
  return upright.map((line) => line.text).join("\n");
}

/**
 * The items grouped into baseline rows: each item on the first row made whose rounded y lies within 2
 * of its own, rows top first (equal ones in their order of making); rotated items kept apart.
 */
export function baselineRows(items: readonly PdfTextItem[]): PageRows {
  const lines: Line[] = [];
  let accents = 0;
  const rotated: PdfTextItem[] = [];
  for (const item of items) {
    if (item.str === "") continue;
    if (!isUpright(item.transform)) {
      // Counted all the same: placements are told apart by their order among all the page's accents.
      accents += countAccents(item.str);
      rotated.push(item);
      continue;
    }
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
    const str = closeLetterSpacing(item.str);
    line.pieces.push({ x, end: x + width, size: Math.hypot(c, d), str, lastAccent, spaced: str !== item.str });
  }
  // Array sort is stable, so equal keys keep their order of making.
  return { rows: lines.sort((a, b) => b.y - a.y), rotated, accents };
}

function countAccents(str: string): number {
  let n = 0;
  for (const char of str) if (isSpacingAccent(char)) n += 1;
  return n;
}

function joinPieces(pieces: Piece[], placements: readonly AccentPlacement[]): string {
  let text = "";
  let prev: Piece | undefined;
  // On a letter-spaced line, a short word of two spaced letters is spaced too.
  const spacedLine = pieces.some((piece) => piece.spaced === true);
  for (const [at, piece] of pieces.entries()) {
    let str = spacedLine ? closeSpacedItem(piece.str) : piece.str;
    if (prev !== undefined && str.trim() === "" && str.length > 0 && insideSmallCaps(text, prev, pieces[at + 1])) continue;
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
      } else if (gap > wordGap(text, prev, str, piece) && !/\s$/.test(text) && !/^\s/.test(str)) {
        text += " ";
      } else if (piece.size < prev.size && smallCapsSplit(text, prev.size, str, piece.size)) {
        str = closeSpacedItem(str);
      }
    }
    text += str;
    prev = piece;
  }
  return text;
}

/**
 * Whether a space the library drew between `prev` and `next` only spans the letter spacing of one word
 * set in small capitals, which the gap between the two pieces tells.
 */
function insideSmallCaps(text: string, prev: Piece, next: Piece | undefined): boolean {
  if (next === undefined || Number.isNaN(prev.end) || !smallCapsSplit(text, prev.size, next.str, next.size)) return false;
  return next.x - prev.end <= SMALL_CAPS_GAP * Math.max(prev.size, next.size);
}

/** The gap above which two pieces of a line are two words. */
function wordGap(text: string, prev: Piece, str: string, piece: Piece): number {
  if (smallCapsSplit(text, prev.size, str, piece.size)) return SMALL_CAPS_GAP * Math.max(prev.size, piece.size);
  return WORD_GAP * (prev.size || piece.size);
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
