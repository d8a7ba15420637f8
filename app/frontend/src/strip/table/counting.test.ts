import { describe, expect, it } from "vitest";
import { countOccurrences, countTermMatches, countWholeWords } from "./counting";

const TEXT = "Mira Vos met mira  vos.\nLater MIRA\nVOS left; Miranda stayed.";

describe("counting", () => {
  it.each([
    ["Mira Vos", 3, 3],
    ["Mira", 3, 3],
    ["Miranda", 1, 1],
    // Regression: a row not in the text counted once, so the table and the export called it found.
    ["Vo", 0, 0],
    ["ira", 0, 0],
  ])("%s: whole words %i, occurrences %i", (span, whole, occ) => {
    expect(countWholeWords(TEXT, span)).toBe(whole);
    expect(countOccurrences(TEXT, span)).toBe(occ);
  });

  it.each([
    ["  mira   vos ", 3],
    ["", 0],
    ["   ", 0],
    ["Lantern", 0],
  ])("countTermMatches(%j) collapses white space first", (term, n) => {
    expect(countTermMatches(TEXT, term)).toBe(n);
  });

  it("treats missing texts as empty", () => {
    expect(countWholeWords(null, "Mira")).toBe(0);
    expect(countOccurrences(undefined, "Mira")).toBe(0);
    expect(countTermMatches(TEXT, null)).toBe(0);
  });

  it("counts spans that begin or end with punctuation without a boundary on that side", () => {
    expect(countWholeWords("Unit #12-03 and x#12-03", "#12-03")).toBe(2);
  });

  it.each([
    ["l'Église", "Voir l’Église et L’ÉGLISE.", {}, 2],
    ["Kierkegård-Holm", "Kierkegård−Holm, Kierkegård–Holm and Kierkegård-\nHolm", {}, 3],
    ["Will", "Will said the builder will be there. WILL.", {}, 2],
    ["Will", "Will said the builder will be there. WILL.", { caseFree: true }, 3],
  ])("%s is counted in every form masking hides (%j)", (span, text, options, n) => {
    expect(countWholeWords(text, span, options)).toBe(n);
  });
});
