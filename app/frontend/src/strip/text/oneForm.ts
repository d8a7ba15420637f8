import type { MaybeText } from "./types";

// The Latin typographic ligatures, which composing (NFC) leaves as they are, and the long-s pair the
// PDF library makes of "ﬅ" (its own normalisation turns it into "ſt", not "st").
const LIGATURE = /[\uFB00-\uFB06]|\u017Ft/g;
const ANY_LIGATURE = /[\uFB00-\uFB06]|\u017Ft/;
const LETTERS: Readonly<Record<string, string>> = {
  "\uFB00": "ff",
  "\uFB01": "fi",
  "\uFB02": "fl",
  "\uFB03": "ffi",
  "\uFB04": "ffl",
  "\uFB05": "st",
  "\uFB06": "st",
  "\u017Ft": "st",
};

/**
 * The text with each Latin ligature ("ﬁ", "ﬃ", "ﬆ" …) spelt out in its letters, so "Griﬃths" is the
 * same word as "Griffiths" to every search. A text without one is returned as it is.
 */
export function foldLigatures(text: MaybeText): string {
  const t = text ?? "";
  return ANY_LIGATURE.test(t) ? t.replace(LIGATURE, (lig) => LETTERS[lig]) : t;
}

/**
 * The one form in which text is searched and compared: ligatures spelt out, then composed (NFC).
 * Document text gets it at intake, protected terms and hand-added rows when typed, and the checks
 * read both sides in it.
 */
export function toOneForm(text: MaybeText): string {
  return foldLigatures(text).normalize("NFC");
}
