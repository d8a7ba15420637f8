import { describe, expect, it } from "vitest";
import { isAdmissibleSpan } from "./admissible";
import { COMMON_WORDS, FRAGMENT_STOP_WORDS, PREFIX_STOP_WORDS } from "./wordSets";

describe("isAdmissibleSpan", () => {
  it.each([
    ["it", false],
    ["They", false],
    ["1234", false],
    ["12345", true],
    ["the company", true],
    ["  Vos  ", true],
    ["Al", false],
    ["  ab ", false],
    ["Those", false],
    ["VIA", false],
    ["Acme", true],
    ["１２３４", true],
    ["", false],
    [null, false],
  ])("%j → %s", (span, expected) => {
    expect(isAdmissibleSpan(span)).toBe(expected);
  });
});

describe("word sets", () => {
  it.each([
    ["COMMON_WORDS", COMMON_WORDS, 74],
    ["PREFIX_STOP_WORDS", PREFIX_STOP_WORDS, 11],
    ["FRAGMENT_STOP_WORDS", FRAGMENT_STOP_WORDS, 18],
  ])("%s holds %i distinct lower-case words", (_name, set, size) => {
    expect(set.size).toBe(size);
    for (const w of set) expect(w).toMatch(/^[a-z]+$/);
  });
});
