import { describe, expect, it } from "vitest";
import { cleanSpan, escapePattern, foldFullwidth } from "./normalise";

describe("foldFullwidth", () => {
  it.each([
    ["ＡＢＣ１２３", "ABC123"],
    ["！～", "!~"],
    ["ｍｉｒａ＠ａｃｍｅ．ｃｏｍ", "mira@acme.com"],
    ["plain text stays", "plain text stays"],
    ["ideographic\u3000space", "ideographic\u3000space"],
    ["\uff00\uff5f edges stay", "\uff00\uff5f edges stay"],
    ["", ""],
  ])("%j folds to %j", (input, expected) => {
    expect(foldFullwidth(input)).toBe(expected);
  });

  it("counts a missing text as empty", () => {
    expect(foldFullwidth(null)).toBe("");
  });
});

describe("cleanSpan", () => {
  it.each([
    ["Acme Ltd.,", "Acme Ltd"],
    ["[Acme]", "Acme"],
    ["Nimbus®", "Nimbus"],
    ["Nimbus™ Cloud", "Nimbus Cloud"],
    ["  (Acme Ltd.),  ", "Acme Ltd"],
    ["“Acme”", "“Acme”"],
    ["'Acme'", "Acme"],
    ['"Acme Widget"', "Acme Widget"],
    ["Mira \n\t Vos", "Mira Vos"],
    ["(555) 010-0199", "555) 010-0199"],
    ["#12-03", "#12-03"],
    [")(", ")("],
    ["  ((  ", ""],
    ["®™", ""],
    ["\u00a0Acme\u3000", "Acme"],
  ])("%j cleans to %j", (input, expected) => {
    expect(cleanSpan(input)).toBe(expected);
  });

  it("matches the one-pattern form on random strings of the trimmed characters", () => {
    const alphabet = ['(', ')', '"', "'", "[", "]", ",", ".", ";", ":", " ", "\n", "a", "B", "®", "“"];
    const patternForm = (s: string): string =>
      s.replace(/[®™]/g, "").replace(/^[\s("'\[]+|[\s)"',.;:\]]+$/g, "").replace(/\s+/g, " ").trim();
    let state = 7;
    // mulberry32: small, seeded, and uniform in its low bits too.
    const next = (n: number): number => {
      state = (state + 0x6d2b79f5) >>> 0;
      let t = state;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) % n;
    };
    for (let n = 0; n < 3000; n++) {
      let s = "";
      const len = next(12);
      for (let i = 0; i < len; i++) s += alphabet[next(alphabet.length)];
      expect(cleanSpan(s), JSON.stringify(s)).toBe(patternForm(s));
    }
  });

  it("counts a missing span as empty", () => {
    expect(cleanSpan(undefined)).toBe("");
  });
});

describe("escapePattern", () => {
  it.each([
    [".*+?^${}()|[]\\", "\\.\\*\\+\\?\\^\\$\\{\\}\\(\\)\\|\\[\\]\\\\"],
    ["a-b/c", "a-b/c"],
    ["Acme (Pte.) Ltd", "Acme \\(Pte\\.\\) Ltd"],
  ])("%j escapes to %j", (input, expected) => {
    expect(escapePattern(input)).toBe(expected);
  });

  it("makes every printable ASCII character match itself, also with the Unicode flag", () => {
    let all = "";
    for (let c = 0x21; c < 0x7f; c++) all += String.fromCharCode(c);
    const re = new RegExp("^" + escapePattern(all) + "$", "u");
    expect(re.test(all)).toBe(true);
  });
});
