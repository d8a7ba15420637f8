// Spacing accents as TeX and other typesetters draw them: a separate glyph placed over (or under) the
// letter it belongs to, which a text layer gives back as a loose character beside the letter.

/** The combining mark that each spacing accent stands for. */
const COMBINING: ReadonlyMap<string, string> = new Map([
  ["\u00B4", "\u0301"], // ´ acute
  ["\u02CA", "\u0301"], // ˊ modifier acute
  ["\u0060", "\u0300"], // ` grave
  ["\u02CB", "\u0300"], // ˋ modifier grave
  ["\u00A8", "\u0308"], // ¨ dieresis
  ["\u005E", "\u0302"], // ^ circumflex
  ["\u02C6", "\u0302"], // ˆ modifier circumflex
  ["\u007E", "\u0303"], // ~ tilde
  ["\u02DC", "\u0303"], // ˜ small tilde
  ["\u00B8", "\u0327"], // ¸ cedilla
  ["\u02DB", "\u0328"], // ˛ ogonek
  ["\u02C7", "\u030C"], // ˇ caron
  ["\u02D8", "\u0306"], // ˘ breve
  ["\u02D9", "\u0307"], // ˙ dot above
  ["\u02DA", "\u030A"], // ˚ ring above
  ["\u02DD", "\u030B"], // ˝ double acute
  ["\u00AF", "\u0304"], // ¯ macron
  ["\u02C9", "\u0304"], // ˉ modifier macron
]);

/** Whether a character is a spacing accent that may belong to a neighbouring letter. */
export function isSpacingAccent(char: string): boolean {
  return COMBINING.has(char);
}

/**
 * The one composed letter that `accent` over `letter` makes ("´" and "e" give "é"), or null when the
 * pair composes to no single character, so nothing is invented.
 */
export function composeAccent(accent: string, letter: string): string | null {
  const mark = COMBINING.get(accent);
  if (mark === undefined || !/^\p{L}$/u.test(letter)) return null;
  const composed = (letter + mark).normalize("NFC");
  return [...composed].length === 1 ? composed : null;
}
