// Where a spacing accent was drawn, read from the page's drawing operations. A typesetter puts an
// accent over a letter by moving on, drawing the accent and moving back, so that the letter starts
// where the glyph before the accent ended. When the first move is wider than the PDF library's
// word-gap threshold, its text layer reads a space there ("P ´" then "eter"): a space that separates
// nothing. Only the glyphs' own advances and the moves between them tell that space from a real gap
// between two words ("Marie ´Eva"), and the text items do not carry them.
import { isSpacingAccent } from "./spacingAccents";

/** One spacing accent of a page, in the order of the page's content. */
export interface AccentPlacement {
  /** The glyph drawn before the accent, or "" when it was not drawn just before it. */
  before: string;
  /** The glyph drawn after the accent, or "". */
  letter: string;
  /** True when the letter after the accent starts where the glyph before it ended. */
  inPlace: boolean;
}

/** A glyph of a text-showing operation as the library lists it. */
interface LibraryGlyph {
  unicode: string;
  width: number;
  isSpace?: boolean;
}

// The moves and advances are in thousandths of the font size; the accent's own moves cancel to within
// rounding, while a word gap is a fifth of the font size or more.
const IN_PLACE = 50;

const isGlyph = (x: unknown): x is LibraryGlyph =>
  typeof x === "object" && x !== null && typeof (x as LibraryGlyph).unicode === "string" && typeof (x as LibraryGlyph).width === "number";

/**
 * The page's spacing accents in the order they are drawn, each with the glyphs around it and whether
 * it was drawn in place over the letter that follows. `showText` is the library's text-showing
 * operation code.
 */
export function accentPlacements(fnArray: readonly number[], argsArray: readonly unknown[], showText: number): AccentPlacement[] {
  const found: AccentPlacement[] = [];
  fnArray.forEach((fn, i) => {
    if (fn !== showText) return;
    const shown = (argsArray[i] as unknown[] | null)?.[0];
    if (!Array.isArray(shown)) return;
    shown.forEach((glyph, at) => {
      if (!isGlyph(glyph) || [...glyph.unicode].length !== 1 || !isSpacingAccent(glyph.unicode)) return;
      found.push(placementAt(shown, at, glyph));
    });
  });
  return found;
}

// The shape glyph, move, accent, move, letter, with the two moves and the accent's advance cancelling.
function placementAt(shown: readonly unknown[], at: number, accent: LibraryGlyph): AccentPlacement {
  const [pre, moveIn, moveOut, post] = [shown[at - 2], shown[at - 1], shown[at + 1], shown[at + 2]];
  const before = isGlyph(pre) && typeof moveIn === "number" && !pre.isSpace ? pre.unicode : "";
  const letter = isGlyph(post) && typeof moveOut === "number" ? post.unicode : "";
  const inPlace =
    before !== "" && letter !== "" && Math.abs(-(moveIn as number) + accent.width - (moveOut as number)) < IN_PLACE;
  return { before, letter, inPlace };
}

/** Whether some text item ends with white space and a spacing accent: the one case placements settle. */
export function mayHaveLooseSpace(items: readonly { str: string }[]): boolean {
  return items.some(({ str }) => str.length >= 2 && /\s$/.test(str.slice(0, -1)) && isSpacingAccent(str.at(-1) ?? ""));
}
