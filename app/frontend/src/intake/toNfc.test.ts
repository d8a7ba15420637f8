import { describe, expect, it } from "vitest";
import { toNfc } from "./toNfc";

// Long enough to be worked in several pieces.
const LONG = 3 * (1 << 20) + 17;
const filler = (length: number) => "Margaret Okafor, ".repeat(Math.ceil(length / 17)).slice(0, length);

describe("toNfc", () => {
  // Decomposed letters at the start, the middle, the end and around where a piece would end.
  it.each([
    ["short decomposed text", "Rene\u0301e and Jose\u0301 Nu\u0301n\u0303ez"],
    ["a decomposed letter at each end of a long text", "e\u0301" + filler(LONG) + "Rene\u0301e"],
    ["decomposed letters around every mebibyte", [1, 2, 3].map((n) => filler((1 << 20) - 1) + "e\u0301\u0327").join("") + filler(LONG / 3)],
    ["a long run of combining marks across a mebibyte", filler((1 << 20) - 3) + "a" + "\u0301\u0316".repeat(40) + filler(LONG)],
    ["Hangul jamo and typographic punctuation", filler(LONG).replaceAll("Okafor", "\u1100\u1161 shan’t")],
    ["a long text already composed", filler(LONG).replaceAll("e", "é")],
  ])("%s reads as the engine's own normalisation does", (_label, text) => {
    const expected = text.normalize("NFC");
    const actual = toNfc(text);
    expect(actual.length).toBe(expected.length);
    expect(actual === expected).toBe(true);
  });
});
