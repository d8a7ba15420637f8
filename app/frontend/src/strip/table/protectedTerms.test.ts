import { describe, expect, it } from "vitest";
import {
  loadProtectedTerms,
  normaliseProtectedTerms,
  PROTECTED_TERMS_KEY,
  protectedTermRisk,
  saveProtectedTerms,
  type TermStorage,
  validateProtectedTerm,
} from "./protectedTerms";

const TOO_SHORT = "Too short — a protected term needs at least 3 characters, or it matches almost anything.";
const NO_LETTER =
  "Numbers and symbols alone are too collision-prone — include a word (“Matter 4471”), or mark the number in the review table instead.";

function memoryStorage(initial: Record<string, string> = {}): TermStorage & { data: Map<string, string> } {
  const data = new Map(Object.entries(initial));
  return { data, getItem: (key) => data.get(key) ?? null, setItem: (key, value) => void data.set(key, value) };
}

const throwing: TermStorage = {
  getItem: () => {
    throw new Error("SecurityError");
  },
  setItem: () => {
    throw new Error("QuotaExceededError");
  },
};

describe("validateProtectedTerm", () => {
  it.each([
    ["", "Type something first."],
    [" \t\n ", "Type something first."],
    ["x".repeat(121), "Too long — a protected term is at most 120 characters."],
    ["ab", TOO_SHORT],
    ["a  b", TOO_SHORT],
    ["4471", NO_LETTER],
    ["#12-03", NO_LETTER],
    ["x".repeat(120), null],
    ["  Lantern  ", null],
    ["a b c", null],
    ["Matter 4471", null],
    ["Проект", null],
  ])("%j → %s", (term, message) => {
    expect(validateProtectedTerm(term)).toBe(message);
  });

  it("measures length after collapsing white space", () => {
    expect(validateProtectedTerm(`  ${"x".repeat(60)}   \n  ${"y".repeat(59)}  `)).toBeNull();
  });
});

describe("protectedTermRisk", () => {
  it.each([
    ["Lantern", "broad"],
    ["  lantern ", "broad"],
    ["Project Lantern", "narrow"],
    ["Lantern7", "narrow"],
    ["Lantern-X", "narrow"],
    ["Élan", "broad"],
    ["", "broad"],
  ])("%j is %s", (term, risk) => {
    expect(protectedTermRisk(term)).toBe(risk);
  });
});

describe("normaliseProtectedTerms", () => {
  it.each([[null], [undefined], ["Lantern"], [{ 0: "Lantern" }], [42]])("gives [] for the non-list %j", (value) => {
    expect(normaliseProtectedTerms(value)).toEqual([]);
  });

  it("collapses, drops invalid, duplicate and non-text entries, keeping the first spelling", () => {
    const value = ["Lantern", " lantern ", "LANTERN", "ab", 4471, null, "Project   Lantern", "4471", ["x"], "Blue\tHeron"];
    expect(normaliseProtectedTerms(value)).toEqual(["Lantern", "Project Lantern", "Blue Heron"]);
  });

  it("keeps terms in one Unicode form: a decomposed spelling is stored composed and is no second term", () => {
    expect(normaliseProtectedTerms(["Rene\u0301e Marchand", "Renée Marchand", "RENE\u0301E MARCHAND"])).toEqual(["Renée Marchand"]);
  });
});

describe("loading and saving", () => {
  it("round-trips a normalised list as a JSON array under the fixed key", () => {
    const storage = memoryStorage();
    expect(saveProtectedTerms(["Lantern", " lantern ", "Project  Lantern"], storage)).toEqual(["Lantern", "Project Lantern"]);
    expect(storage.data.get(PROTECTED_TERMS_KEY)).toBe('["Lantern","Project Lantern"]');
    expect(loadProtectedTerms(storage)).toEqual(["Lantern", "Project Lantern"]);
  });

  it("leaves the length unchanged when a term already there is added again in another case", () => {
    const storage = memoryStorage();
    const first = saveProtectedTerms(["Lantern"], storage);
    expect(saveProtectedTerms([...first, "LANTERN"], storage)).toHaveLength(1);
    expect(saveProtectedTerms([...first, " lantern "], storage)).toEqual(["Lantern"]);
  });

  it.each([
    ["nothing stored", memoryStorage()],
    ["text that is not JSON", memoryStorage({ [PROTECTED_TERMS_KEY]: "Lantern, Heron" })],
    ["JSON that is not a list", memoryStorage({ [PROTECTED_TERMS_KEY]: '{"terms":["Lantern"]}' })],
    ["a list of junk", memoryStorage({ [PROTECTED_TERMS_KEY]: '[1, null, "ab", {}]' })],
    ["storage that throws", throwing],
    ["no storage", null],
  ])("loads [] from %s", (_name, storage) => {
    expect(loadProtectedTerms(storage)).toEqual([]);
  });

  it("drops invalid stored entries but keeps the valid ones", () => {
    const storage = memoryStorage({ [PROTECTED_TERMS_KEY]: '["Lantern", "ab", "lantern", 7, "Blue Heron"]' });
    expect(loadProtectedTerms(storage)).toEqual(["Lantern", "Blue Heron"]);
  });

  it("returns the list even when the write fails or there is no storage", () => {
    expect(saveProtectedTerms(["Lantern", "ab"], throwing)).toEqual(["Lantern"]);
    expect(saveProtectedTerms(["Lantern"], null)).toEqual(["Lantern"]);
  });

  it("defaults to the page's storage, which node lacks", () => {
    const had = Object.getOwnPropertyDescriptor(globalThis, "localStorage");
    const storage = memoryStorage();
    Object.defineProperty(globalThis, "localStorage", { value: storage, configurable: true });
    try {
      saveProtectedTerms(["Lantern"]);
      expect(loadProtectedTerms()).toEqual(["Lantern"]);
      expect(storage.data.has(PROTECTED_TERMS_KEY)).toBe(true);
    } finally {
      if (had) Object.defineProperty(globalThis, "localStorage", had);
      else delete (globalThis as { localStorage?: unknown }).localStorage;
    }
    expect(loadProtectedTerms()).toEqual([]);
  });
});
