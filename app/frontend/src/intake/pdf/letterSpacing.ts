// Letter-spaced type ("D m i t r i"): the PDF library sees a gap after every glyph and reads a space
// there, yet the gap between two words of such a run is wider still, and the library ends its text item
// at it. So within one item, three or more single letters that only single spaces part are one word.

const SPACED_RUN = /(?<![\p{L}\p{M}])\p{L}\p{M}*(?: \p{L}\p{M}*){2,}(?![\p{L}\p{M}])/gu;

/** The item's string with each letter-spaced run closed up into its word. */
export function closeLetterSpacing(str: string): string {
  if (!str.includes(" ")) return str;
  return str.replace(SPACED_RUN, (run) => run.replaceAll(" ", ""));
}

// Small capitals are set as a full-size capital followed by capitals a size smaller; a letter-spaced
// setting leaves a gap between the two that would pass for a word break at either size.
const SMALL_CAPS_LOW = 0.6;
const SMALL_CAPS_HIGH = 0.9;
/** Gap (share of the larger size) up to which a capital and the smaller capitals after it are one word. */
export const SMALL_CAPS_GAP = 0.3;

/** Whether two adjacent pieces look like one word set in small capitals, split where the size changes. */
export function smallCapsSplit(before: string, beforeSize: number, after: string, afterSize: number): boolean {
  const ratio = Math.min(beforeSize, afterSize) / Math.max(beforeSize, afterSize);
  return ratio >= SMALL_CAPS_LOW && ratio <= SMALL_CAPS_HIGH && /\p{Lu}$/u.test(before) && /^\p{Lu}/u.test(after);
}

// An item that is nothing but spaced letters: "A C" between "M" and "G" in spaced small capitals, or
// "N í" between two wider gaps on a letter-spaced line.
const SPACED_ITEM = /^\p{L}\p{M}*(?: \p{L}\p{M}*)+$/u;

/**
 * An item of spaced letters closed up from two letters on, for where its neighbours show the spacing
 * (a plain reading leaves two letters to full-size text: "Ó B" stays two words).
 */
export function closeSpacedItem(str: string): string {
  return SPACED_ITEM.test(str) ? str.replaceAll(" ", "") : str;
}
