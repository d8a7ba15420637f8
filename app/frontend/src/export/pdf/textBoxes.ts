// Boxes over the glyphs of hidden rows, from the page's text items (the library's text content): the
// items are joined into the page's text as the walk reads it (column by column, in reading order), the
// rows are found in that text with the same masking that makes the redacted text, and each found
// stretch is mapped back onto the items it came from. The items do not say where each glyph sits, so a
// stretch's share of its item's advance is measured in a common sans face (close to the truth for the
// faces documents are set in), or, with no measure, counted in characters.
import { maskIntervals, type MaskRow } from "../../strip/text";
import { boundsOf, type PageBox, type ToPage } from "./geometry";
import { readingItems } from "./readingItems";

/** The fields of one text item of the library's text content that placing it needs. */
export interface PlacedText {
  str: string;
  /** Text space to user space: [a, b, c, d, e, f]; (e, f) is where the baseline starts. */
  transform: number[];
  /** Advance in user space. */
  width: number;
  hasEOL?: boolean;
}

interface Placed {
  item: PlacedText;
  start: number;
}

/** The text of items in the order given: a space between items unless one is there, a line feed after a line's last. */
export function joinItems(items: readonly PlacedText[]): { text: string; placed: Placed[] } {
  let text = "";
  const placed: Placed[] = [];
  for (const item of items) {
    if (text !== "" && !/\s$/.test(text) && item.str !== "" && !/^\s/.test(item.str)) text += " ";
    placed.push({ item, start: text.length });
    text += item.str;
    if (item.hasEOL) text += "\n";
  }
  return { text, placed };
}

/** The width of a text in any one face and size; only ratios of its answers are used. */
export type MeasureText = (text: string) => number;

// Where the character at `k` starts, as a share of the item's advance.
function shareAt(str: string, k: number, measure: MeasureText | undefined): number {
  if (measure) {
    const whole = measure(str);
    if (whole > 0) return measure(str.slice(0, k)) / whole;
  }
  return k / str.length;
}

// The part [from, to) of an item's characters as a box: its share of the advance along the baseline,
// from a quarter of the size below the baseline to the size above it.
function stretchBox(item: PlacedText, from: number, to: number, toPage: ToPage, tag: string, measure?: MeasureText): PageBox | null {
  const [a = 1, b = 0, c = 0, d = 1, e = 0, f = 0] = item.transform;
  const length = item.str.length;
  if (length === 0) return null;
  const size = Math.hypot(c, d) || Math.hypot(a, b) || 1;
  const along = Math.hypot(a, b) || 1;
  const ux = a / along;
  const uy = b / along;
  const vx = c / size;
  const vy = d / size;
  const s0 = item.width * shareAt(item.str, from, measure);
  const s1 = item.width * shareAt(item.str, to, measure);
  const corners: Array<[number, number]> = [];
  for (const s of [s0, s1])
    for (const v of [-0.25 * size, 1.0 * size]) corners.push(toPage(e + ux * s + vx * v, f + uy * s + vy * v));
  return boundsOf(corners, tag);
}

/** A box over every character of every occurrence of every hidden row on the page. */
export function textBoxes(items: readonly PlacedText[], rows: readonly MaskRow[], toPage: ToPage, measure?: MeasureText): PageBox[] {
  const { text, placed } = joinItems(readingItems(items));
  const boxes: PageBox[] = [];
  for (const interval of maskIntervals(text, rows)) {
    for (const { item, start } of placed) {
      const from = Math.max(interval.s, start) - start;
      const to = Math.min(interval.e, start + item.str.length) - start;
      if (to <= from) continue;
      // White space that ends a line (the library's stand-in for a gutter) is blank; a box over it would
      // reach across to the next column's first letters.
      if (item.hasEOL === true && item.str.slice(from, to).trim() === "") continue;
      const box = stretchBox(item, from, to, toPage, interval.tag, measure);
      if (box !== null) boxes.push(box);
    }
  }
  return boxes;
}
