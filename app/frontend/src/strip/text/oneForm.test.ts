import { describe, expect, it } from "vitest";
import { foldLigatures, foldText, originalRange, searchForm, spanForms, toOneForm } from "./oneForm";

describe("foldLigatures", () => {
  it.each([
    ["ﬀ", "Sta\uFB00ord", "Stafford"],
    ["ﬁ", "\uFB01nal", "final"],
    ["ﬂ", "Ra\uFB02es", "Rafles"],
    ["ﬃ", "Gri\uFB03ths", "Griffiths"],
    ["ﬄ", "O\uFB04ey", "Offley"],
    ["ﬅ", "A\uFB05on", "Aston"],
    ["ﬆ", "Ru\uFB06", "Rust"],
    ["the long-s pair the PDF library makes of ﬅ", "A\u017Fton", "Aston"],
    ["several in one text", "\uFB01\uFB02\uFB03 \uFB00", "fiflffi ff"],
  ])("%s", (_name, text, expected) => {
    expect(foldLigatures(text)).toBe(expected);
  });

  it.each([
    ["a long s on its own stays", "Wei\u017F"],
    ["other presentation forms stay", "\uFB13\uFB20"],
    ["plain text", "Griffiths"],
  ])("%s", (_name, text) => {
    expect(foldLigatures(text)).toBe(text);
  });
});

describe("toOneForm", () => {
  it("spells ligatures out before composing, so a mark after one joins its last letter", () => {
    expect(toOneForm("\uFB01\u0301n")).toBe("f\u00EDn");
    expect(toOneForm("Rene\u0301e Gri\uFB03ths")).toBe("Ren\u00E9e Griffiths");
  });
});

describe("foldText", () => {
  // [what, text, its readings, a stretch of the first reading to map back, where the text wrote it]
  it.each<[string, string, string[], string, string]>([
    ["curly apostrophe", "de l\u2019Église.", ["de l'Église."], "l'Église", "l\u2019Église"],
    ["minus signs", "ref INV\u221288412\u2212ZX", ["ref INV-88412-ZX"], "INV-88412-ZX", "INV\u221288412\u2212ZX"],
    ["no-break and ideographic spaces", "Mira\u00A0Vos\u3000AS", ["Mira Vos AS"], "Mira Vos", "Mira\u00A0Vos"],
    ["invisible characters inside a word", "Mar\u00ADch\u200Band", ["Marchand"], "Marchand", "Mar\u00ADch\u200Band"],
    ["a ligature", "Mr Gri\uFB03ths", ["Mr Griffiths"], "Griffiths", "Gri\uFB03ths"],
    ["decomposed accents", "Jose\u0301 Nun\u0303ez", ["José Nuñez"], "José", "Jose\u0301"],
    ["fullwidth letters", "\uFF2D\uFF29\uFF32\uFF21 Vos", ["MIRA Vos"], "MIRA", "\uFF2D\uFF29\uFF32\uFF21"],
    ["letter spacing", "by D m i t r i  V o s.", ["by Dmitri  Vos."], "Dmitri", "D m i t r i"],
    ["a line-end break, hyphenated and joined", "Kierke-\n gård AS", ["Kierke-gård AS", "Kierkegård AS"], "Kierke-gård", "Kierke-\n gård"],
    ["a soft hyphen at a line end is joined in both", "Kierke\u00AD\ngård", ["Kierkegård"], "Kierkegård", "Kierke\u00AD\ngård"],
    ["small capitals", "T OMÁS wrote", ["T OMÁS wrote", "TOMÁS wrote"], "T OMÁS", "T OMÁS"],
    ["CJK digits", "建国路 88 号", ["建国路 88 号", "建国路88号"], "建国路 88 号", "建国路 88 号"],
  ])("%s", (_what, text, readings, stretch, written) => {
    const folded = foldText(text);
    expect(folded.map((r) => r.text)).toEqual(readings);
    const at = folded[0].text.indexOf(stretch);
    const { s, e } = originalRange(folded[0], at, at + stretch.length);
    expect(text.slice(s, e)).toBe(written);
  });

  it("maps every reading back onto the text as written", () => {
    const text = "Signed: Kierke-\ngård, T OMÁS, 建国路 88 号.";
    const joined = foldText(text)[1];
    expect(joined.text).toBe("Signed: Kierkegård, TOMÁS, 建国路88号.");
    for (const [stretch, written] of [
      ["Kierkegård", "Kierke-\ngård"],
      ["TOMÁS", "T OMÁS"],
      ["建国路88号", "建国路 88 号"],
    ]) {
      const at = joined.text.indexOf(stretch);
      const { s, e } = originalRange(joined, at, at + stretch.length);
      expect(text.slice(s, e)).toBe(written);
    }
  });

  it.each([
    ["a hyphen inside a line", "Kierkegård-Holm"],
    ["a hyphen before a line break and a space-started line", "Ltd -\n next"],
    ["two letters apart", "a b"],
    ["a word like O'Neill after single letters", "J K O'Neill"],
  ])("leaves %s as it is", (_what, text) => {
    expect(foldText(text).map((r) => r.text)).toEqual([text]);
  });
});

describe("spanForms and searchForm", () => {
  it("give a typed span and a copied one the same forms", () => {
    expect(spanForms("l\u2019Église")).toEqual(spanForms("l'Église"));
    expect(searchForm("Kierkegård\u2013Holm")).toBe("Kierkegård-Holm");
    expect(spanForms("建国路 88 号")).toEqual(["建国路 88 号", "建国路88号"]);
  });
});
