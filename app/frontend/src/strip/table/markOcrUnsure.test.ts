import { describe, expect, it } from "vitest";
import { markOcrUnsure, type TextStretch } from "./markOcrUnsure";

const row = (text: string) => ({ key: text, text, status: "confirmed" });

/** The stretch of the `nth` (from 0) occurrence of `word` in `text`. */
function at(text: string, word: string, nth = 0): TextStretch {
  let index = -1;
  for (let i = 0; i <= nth; i++) index = text.indexOf(word, index + 1);
  if (index < 0) throw new Error(`no ${word} #${nth} in the text`);
  return [index, index + word.length];
}

describe("markOcrUnsure", () => {
  const letter = "Ada Quist signed for Acme Ltd.\nLater Quist Ltd paid Ada Quist.";

  it.each<[string, string, string, (text: string) => TextStretch[], boolean]>([
    ["an occurrence covering the unsure word", letter, "Ada Quist", (t) => [at(t, "Quist")], true],
    ["the same string elsewhere, read surely", letter, "Ada Quist", (t) => [at(t, "Quist", 1)], false],
    ["the other row holding that place", letter, "Quist Ltd", (t) => [at(t, "Quist", 1)], true],
    ["a later occurrence covering it", letter, "Ada Quist", (t) => [at(t, "Ada", 1)], true],
    ["an unsure word just before the occurrence", "Dear Ada Quist", "Ada Quist", (t) => [at(t, "Dear")], false],
    ["an unsure word just after the occurrence", "Ada Quist signed", "Ada Quist", (t) => [at(t, "signed")], false],
    ["a row written in other case and spacing", "Signed: ADA\nQUIST", "ada quist", (t) => [at(t, "QUIST")], true],
    ["a row whose text lies inside a longer word", "Qu1stian wrote", "Qu1st", (t) => [at(t, "Qu1stian")], false],
    ["a row stored decomposed", "Ade\u0301le Vos".normalize("NFC") + " signed", "Ade\u0301le", (t) => [at(t, "Vos")], false],
    ["a row stored decomposed, its word unsure", "Adèle Vos signed", "Ade\u0300le Vos", (t) => [at(t, "Adèle")], true],
    [
      "one of many unsure words, given out of order",
      "Vos paid Mira. Ada Quist signed. Leeds.",
      "Ada Quist",
      (t) => [at(t, "Leeds"), at(t, "Quist"), at(t, "Mira"), at(t, "Vos")],
      true,
    ],
  ])("%s", (_name, text, rowText, stretches, marked) => {
    const [result] = markOcrUnsure([row(rowText)], text, stretches(text));
    expect(result).toEqual(marked ? { ...row(rowText), status: "pending", ocrUnsure: true } : row(rowText));
  });

  it("leaves every row as it was when nothing was read unsurely", () => {
    const rows = [row("Ada Quist"), row("Acme Ltd")];
    expect(markOcrUnsure(rows, letter, [])).toEqual(rows);
  });
});
