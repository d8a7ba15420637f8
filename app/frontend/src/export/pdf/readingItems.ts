// A page's text items in the order the walk reads them: cut into blocks (columns, table cells) and
// taken line by line, so that the text the boxes are searched in is the text the hidden rows were found
// in. The walk's own line grouping and cut are used; its pieces carry no link to their items, so each
// item goes into the grouping under its own number instead of its string, and comes back by it.
import { baselineRows } from "../../intake/pdf/assembleLines";
import { readingOrder } from "../../intake/pdf/readingOrder";
import type { PlacedText } from "./textBoxes";

/**
 * The items in reading order, each reading line's last one marked as ending its line and no other;
 * rotated items after the upright ones, in the library's order with its own line ends. Items with no
 * text are left out. The items given back are copies; their other fields are the originals'.
 */
export function readingItems(items: readonly PlacedText[]): PlacedText[] {
  // The grouping looks at an item's string only to leave out empty ones; the cut looks at it only to
  // leave out white space, so there the item's own string is put back.
  const numbered = items.map((item, at) => ({ ...item, str: item.str === "" ? "" : String(at) }));
  const { rows, rotated } = baselineRows(numbered);
  const laid = rows.map((row) => ({
    y: row.y,
    pieces: row.pieces.map((piece) => ({ ...piece, str: items[Number(piece.str)].str, at: Number(piece.str) })),
  }));
  const ordered: PlacedText[] = [];
  for (const line of readingOrder(laid)) {
    line.pieces.forEach((piece, k) => ordered.push({ ...items[piece.at], hasEOL: k === line.pieces.length - 1 }));
  }
  const last = ordered.at(-1);
  if (last !== undefined && rotated.length > 0) last.hasEOL = true;
  for (const turned of rotated) ordered.push({ ...items[Number(turned.str)] });
  return ordered;
}
