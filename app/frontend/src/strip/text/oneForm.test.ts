import { describe, expect, it } from "vitest";
import { foldLigatures, toOneForm } from "./oneForm";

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
