import { describe, expect, it } from "vitest";
import { cleanSpan } from "../text";
import { findMarkedNames } from "./markedNames";

// The defining pattern, run directly: safe on short texts.
const MARKED = /((?:[A-Z][A-Za-z'’-]*[ ]?){1,3})\s?[®™]/g;
function reference(text: string): string[] {
  const names = new Set<string>();
  for (const m of text.matchAll(MARKED)) {
    const name = cleanSpan(m[1]);
    if (name !== "") names.add(name);
  }
  return [...names];
}

describe("findMarkedNames", () => {
  it.each([
    ["leftmost words win", "Buy Nimbus Cloud® today", ["Buy Nimbus Cloud"]],
    ["at most three words", "We Sell The Nimbus Cloud Box™ here", ["Nimbus Cloud Box"]],
    ["space before the mark", "Nimbus ® and Zephyr™", ["Nimbus", "Zephyr"]],
    ["line break before the mark", "Nimbus\n®", ["Nimbus"]],
    ["a lower-case word stops the names", "the nimbus Cloud®", ["Cloud"]],
    ["capital inside a word", "xNimbus® ok", ["Nimbus"]],
    ["no mark, no name", "Nimbus Cloud Box", []],
    ["distinct", "Nimbus® then Nimbus® again", ["Nimbus"]],
    ["apostrophes and hyphens", "O’Neil-Smith’s Best® tea", ["O’Neil-Smith’s Best"]],
    ["too many spaces", "Nimbus   ®", []],
  ])("%s", (_name, text, expected) => {
    expect(findMarkedNames(text)).toEqual(expected);
    expect(findMarkedNames(text)).toEqual(reference(text));
  });

  it("finds exactly what the defining pattern finds, on random short texts", () => {
    const alphabet = ["A", "B", "a", "z", " ", " ", "  ", "®", "™", "\n", "-", "’", ",", "1", "\t"];
    let seed = 7;
    const next = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    for (let round = 0; round < 5000; round++) {
      let text = "";
      const length = 1 + Math.floor(next() * 14);
      for (let i = 0; i < length; i++) text += alphabet[Math.floor(next() * alphabet.length)];
      expect([text, findMarkedNames(text)]).toEqual([text, reference(text)]);
    }
  });
});
