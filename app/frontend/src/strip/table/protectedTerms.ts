import { toOneForm } from "../text";
import type { TermRisk } from "./types";

/** Longest protected term, in UTF-16 code units. */
export const PROTECTED_TERM_MAX = 120;
/** Fewest characters other than white space a protected term needs. */
export const PROTECTED_TERM_MIN = 3;
/** Key of the stored list in the page's local storage. */
export const PROTECTED_TERMS_KEY = "velmora-red.protected-terms";

/** The part of the page's key–value storage the term list uses. */
export interface TermStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

// One form, as document text has from intake, so a term typed composed marks a name stored decomposed,
// and one pasted with a ligature ("Griﬃths") marks the name spelt out.
function collapse(term: string): string {
  return toOneForm(term).replace(/\s+/g, " ").trim();
}

/** The message that refuses a term, or null when the term is valid. */
export function validateProtectedTerm(term: string | null | undefined): string | null {
  const t = collapse(term ?? "");
  if (t === "") return "Type something first.";
  if (t.length > PROTECTED_TERM_MAX) return "Too long — a protected term is at most 120 characters.";
  if (t.replace(/\s/g, "").length < PROTECTED_TERM_MIN) {
    return "Too short — a protected term needs at least 3 characters, or it matches almost anything.";
  }
  if (!/\p{L}/u.test(t)) {
    return "Numbers and symbols alone are too collision-prone — include a word (“Matter 4471”), or mark the number in the review table instead.";
  }
  return null;
}

/** "broad" for a single word of letters only (it matches ordinary prose too), else "narrow". */
export function protectedTermRisk(term: string | null | undefined): TermRisk {
  const t = collapse(term ?? "");
  if (t === "") return "broad";
  if (t.includes(" ")) return "narrow";
  return /^\p{L}+$/u.test(t) ? "broad" : "narrow";
}

/** The valid, distinct (ignoring case) terms of any value, collapsed, in order; anything else gives []. */
export function normaliseProtectedTerms(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const terms: string[] = [];
  const seen = new Set<string>();
  for (const item of value) {
    if (typeof item !== "string") continue;
    const t = collapse(item);
    if (validateProtectedTerm(t) !== null) continue;
    const lower = t.toLowerCase();
    if (seen.has(lower)) continue;
    seen.add(lower);
    terms.push(t);
  }
  return terms;
}

// Reading localStorage can itself throw where the page may not use storage.
function pageStorage(): TermStorage | undefined {
  try {
    return (globalThis as { localStorage?: TermStorage }).localStorage;
  } catch {
    return undefined;
  }
}

/** The stored term list; missing or unavailable storage, or anything unreadable, gives []. */
export function loadProtectedTerms(storage: TermStorage | null | undefined = pageStorage()): string[] {
  try {
    const raw = storage?.getItem(PROTECTED_TERMS_KEY);
    if (typeof raw !== "string") return [];
    return normaliseProtectedTerms(JSON.parse(raw));
  } catch {
    return [];
  }
}

/** Normalises and stores the list, returning it; a failing write is ignored. */
export function saveProtectedTerms(terms: unknown, storage: TermStorage | null | undefined = pageStorage()): string[] {
  const normalised = normaliseProtectedTerms(terms);
  try {
    storage?.setItem(PROTECTED_TERMS_KEY, JSON.stringify(normalised));
  } catch {
    // Quota or privacy refusals: the list in memory still holds for this session.
  }
  return normalised;
}
