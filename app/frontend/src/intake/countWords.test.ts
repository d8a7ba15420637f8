import { describe, expect, it } from "vitest";
import { countWords } from "./countWords";

describe("countWords", () => {
  it.each([
    ["", 0],
    ["   \t\n ", 0],
    ["one", 1],
    ["  two words  ", 2],
    ["a\tb\nc\r\nd", 4],
    ["no\u00a0break", 2],
    ["em\u2003space and\u3000ideographic", 4],
    ["line\u2028separator\u2029paragraph", 3],
    ["bom\uFEFFsplits", 2],
    ["vertical\u000btab\u000cfeed", 3],
    // Not white space in ECMAScript: zero-width space and the Mongolian vowel separator.
    ["zero\u200bwidth", 1],
    ["mongolian\u180evowel", 1],
    ["punctuation, counts; as-words!", 3],
  ])("%j → %i", (text, n) => {
    expect(countWords(text)).toBe(n);
  });

  it.each([null, undefined])("counts %s as empty", (text) => {
    expect(countWords(text)).toBe(0);
  });
});

describe("countWords agrees with ECMAScript's \\s on every code unit", () => {
  it("splits at exactly the characters \\s matches", () => {
    for (let c = 0; c <= 0xffff; c++) {
      const char = String.fromCharCode(c);
      expect(countWords(`a${char}b`), `U+${c.toString(16).padStart(4, "0")}`).toBe(/\s/.test(char) ? 2 : 1);
    }
  });
});
