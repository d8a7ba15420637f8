// w:sym draws one character of a named font by its code. Codes in U+F000–U+F0FF are Word's way of
// naming a glyph of a symbol font (Symbol, Wingdings, …) by its place in that font, which says
// nothing about the character it shows; any other code is the character itself.

/** The text of a w:sym element, or null when its glyph cannot be read as a character. */
export function symbolText(charCode: string | undefined): string | null {
  if (charCode === undefined || !/^[0-9A-Fa-f]{1,6}$/.test(charCode)) return null;
  const code = parseInt(charCode, 16);
  if (code >= 0xf000 && code <= 0xf0ff) return null;
  if (code < 0x20 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return null;
  return String.fromCodePoint(code);
}
