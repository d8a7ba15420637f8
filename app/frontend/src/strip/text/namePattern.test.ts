import { describe, expect, it } from "vitest";
import { namePattern } from "./namePattern";

const matches = (span: string, text: string): boolean => namePattern(span)?.test(text) ?? false;

describe("namePattern", () => {
  it("builds the quoted source for an honorific name", () => {
    expect(namePattern("Dr. Mira Vos")?.source).toBe(
      "(?<!(?![\\p{Script=Han}\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Hangul}])[\\p{L}\\p{N}])Dr\\.\\s*Mira\\s+Vos" +
        "(?!(?![\\p{Script=Han}\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Hangul}])[\\p{L}\\p{N}])",
    );
  });

  // Chinese, Japanese and Korean text puts no space round a name: their letters bound no word.
  it.each([
    ["王小明", "我是王小明。", true],
    ["建国路88号", "北京市朝阳区建国路88号。", true],
    ["김민준", "김민준은 왔다", true],
    ["Vos", "Vos建", true],
    ["Vos", "Vosé", false],
  ])("%s in %s: %s", (span, text, found) => {
    expect(matches(span, text)).toBe(found);
  });

  it.each([
    ["Dr. Mira Vos", "Dr.Mira Vos", true],
    ["Dr. Mira Vos", "met dr. mira   vos today", true],
    ["Dr. Mira Vos", "Dr. Mira\nVos", true],
    ["Dr. Mira Vos", "Dr. Mira Voss", false],
    ["Dr. Mira Vos", "XDr. Mira Vos", false],
    ["Mr. Vos", "Mr.Vos", true],
    ["Mr Vos", "MrVos", false],
    ["Mr Vos", "Mr\u00a0Vos", true],
    ["Vos", "Vos’s file", true],
    ["Vos", "Vos2", false],
    ["Vos", "Névos", false],
    ["Acme", "ACME-owned", true],
    ["(555) 010-0199", "x(555) 010-0199", true],
    ["#12-03", "unit#12-03", true],
    ["#12-03", "unit #12-034", false],
    ["C++", "C++x", true],
    ["Straße", "STRASSE", false],
    ["Kelvin", "\u212aelvin", true],
  ])("%j against %j → %s", (span, text, expected) => {
    expect(matches(span, text)).toBe(expected);
  });

  it.each([
    ["gi", "giu"],
    ["g", "gu"],
    ["iy", "iuy"],
    ["giu", "giu"],
  ])("flags %j compile as %j", (flags, expected) => {
    expect(namePattern("Acme", flags)?.flags).toBe(expected);
  });

  it.each([[""], ["   "], [null], [undefined]])("gives no pattern for the blank span %j", (span) => {
    expect(namePattern(span)).toBeNull();
  });

  it("gives no pattern for unusable flags instead of throwing", () => {
    expect(namePattern("Acme", "gv")).toBeNull();
    expect(namePattern("Acme", "q")).toBeNull();
  });

  it("keeps white space at the span's ends as required white space", () => {
    expect(matches(" Vos", "a Vos")).toBe(true);
    expect(matches(" Vos", "Vos")).toBe(false);
  });
});
