import { describe, expect, it } from "vitest";
import { normaliseProtectedTerms } from "../../strip/table";
import { ALREADY_LISTED, addTerm, broadWarning, removeTerm, termChip } from "./termsView";

// A store that keeps what it was given, normalised as the real one does.
function memoryStore() {
  const writes: string[][] = [];
  return {
    writes,
    save: (terms: string[]) => {
      const stored = normaliseProtectedTerms(terms);
      writes.push(stored);
      return stored;
    },
  };
}

describe("adding a protected term", () => {
  it.each([
    ["a blank field", "   ", "Type something first."],
    ["two letters", "ab", "Too short — a protected term needs at least 3 characters, or it matches almost anything."],
    ["a number alone", "4471", "Numbers and symbols alone are too collision-prone — include a word (“Matter 4471”), or mark the number in the review table instead."],
    ["121 characters", "a".repeat(121), "Too long — a protected term is at most 120 characters."],
  ])("refuses %s with its message, storing nothing", (_, field, message) => {
    const store = memoryStore();
    expect(addTerm(["Lantern"], field, store.save)).toEqual({ terms: ["Lantern"], field, error: message });
    expect(store.writes).toEqual([]);
  });

  it.each([
    ["acme", ["ACME"]],
    ["  lantern  ", ["Project Lantern", "Lantern"]],
    ["PROJECT   lantern", ["Project Lantern"]],
  ])("reports ‘%s’ as already listed in %j and keeps the field", (field, terms) => {
    const store = memoryStore();
    expect(addTerm(terms, field, store.save)).toEqual({ terms, field, error: ALREADY_LISTED });
  });

  it("stores a term with runs of spaces as single spaces, trimmed, and empties the field", () => {
    const store = memoryStore();
    expect(addTerm(["ACME"], "  Project \t  Lantern  ", store.save)).toEqual({ terms: ["ACME", "Project Lantern"], field: "", error: null });
    expect(store.writes).toEqual([["ACME", "Project Lantern"]]);
  });

  it("shows the list the store answers even when its write failed", () => {
    // The real store swallows a failing write and still answers the normalised list.
    const outcome = addTerm([], "Lantern", (terms) => normaliseProtectedTerms(terms));
    expect(outcome.terms).toEqual(["Lantern"]);
  });
});

describe("removing a protected term", () => {
  it("stores the list without it", () => {
    const store = memoryStore();
    expect(removeTerm(["ACME", "Project Lantern", "Orchid"], "Project Lantern", store.save)).toEqual(["ACME", "Orchid"]);
    expect(store.writes).toEqual([["ACME", "Orchid"]]);
  });
});

describe("the broad warning", () => {
  it("names the word in quotes and in lower case inside the example", () => {
    expect(broadWarning("  lantern ")).toBe(
      "⚠ “lantern” is a single ordinary word — it will also match it as plain prose (“the lantern of the curve”). It still gets marked, but every document will ask you to confirm it before the export unlocks.",
    );
  });

  // A capitalised ordinary word no longer hides the word in prose until its row is made case-free.
  it("says a capitalised ordinary word spares plain prose until its row is marked “Also lower case”", () => {
    expect(broadWarning("  Lantern ")).toBe(
      "⚠ “Lantern” is a single ordinary word — it is hidden where it is capitalised, and in plain prose (“the lantern of the curve”) only once you mark its row “Also lower case” in the review. It still gets marked, but every document will ask you to confirm it before the export unlocks.",
    );
  });

  it.each([
    ["a blank field", "  "],
    ["a term that fails validation", "ab"],
    ["two words", "Project Lantern"],
    ["a word with digits", "Lantern7"],
    ["a hyphenated word", "Blue-Sky"],
  ])("is absent for %s", (_, field) => {
    expect(broadWarning(field)).toBeNull();
  });

  it("reads letters of any script as a word", () => {
    expect(broadWarning("Zürich")).toContain("(“the zürich of the curve”)");
  });
});

describe("term chips", () => {
  it.each([
    ["Lantern", true, "“Lantern” is a single word — marked everywhere it appears capitalised, and each document asks you to confirm it"],
    ["Zorvath", true, "“Zorvath” is a single word — marked everywhere it appears, and each document asks you to confirm it"],
    ["Project Lantern", false, "“Project Lantern” is matched as whole words where it is capitalised — in lower case once you mark its row “Also lower case”"],
    ["Project Zorvath", false, "“Project Zorvath” is matched as whole words, ignoring case"],
    ["Lantern7", false, "“Lantern7” is matched as whole words, ignoring case"],
  ])("describes %s", (term, broad, title) => {
    expect(termChip(term)).toEqual({ term, broad, title, removeTitle: `Remove “${term}”`, removeLabel: `Remove ${term}` });
  });
});
