// The protected-terms card's decisions: adding, removing, the broad warning and the chip texts.
import { protectedTermRisk, saveProtectedTerms, validateProtectedTerm } from "../../strip/table";
import { spareLowerCase } from "../../strip/text";

export const ALREADY_LISTED = "Already in your list — terms match ignoring case.";

/** Stores a list and answers it as stored (normalised). */
export type SaveTerms = (terms: string[]) => string[];

const defaultSave: SaveTerms = (terms) => saveProtectedTerms(terms);

/** The card after an add: the list shown, the field's text and the error shown (or none). */
export interface AddOutcome {
  terms: string[];
  field: string;
  error: string | null;
}

/** Adds the field's text: refused with the validation message, or as a duplicate, or stored. */
export function addTerm(terms: readonly string[], field: string, save: SaveTerms = defaultSave): AddOutcome {
  const message = validateProtectedTerm(field);
  if (message !== null) return { terms: [...terms], field, error: message };
  const stored = save([...terms, field]);
  // The store drops a term that differs from a listed one only in case, so the list does not grow.
  if (stored.length <= terms.length) return { terms: stored, field, error: ALREADY_LISTED };
  return { terms: stored, field: "", error: null };
}

/** Removes one term and answers the list as stored. */
export function removeTerm(terms: readonly string[], term: string, save: SaveTerms = defaultSave): string[] {
  return save(terms.filter((t) => t !== term));
}

const collapse = (text: string) => text.replace(/\s+/g, " ").trim();

/** The amber warning under the field for a valid single ordinary word, or null. */
export function broadWarning(field: string): string | null {
  const term = collapse(field);
  if (term === "" || validateProtectedTerm(term) !== null || protectedTermRisk(term) !== "broad") return null;
  const prose = `“the ${term.toLowerCase()} of the curve”`;
  // A capitalised ordinary word spares its lower-case occurrences until its row is marked case-free.
  const matches = spareLowerCase(term)
    ? `it is hidden where it is capitalised, and in plain prose (${prose}) only once you mark its row “Also lower case” in the review`
    : `it will also match it as plain prose (${prose})`;
  return `⚠ “${term}” is a single ordinary word — ${matches}. It still gets marked, but every document will ask you to confirm it before the export unlocks.`;
}

/** What a chip shows and says about its term. */
export interface TermChip {
  term: string;
  broad: boolean;
  title: string;
  removeTitle: string;
  removeLabel: string;
}

export function termChip(term: string): TermChip {
  const broad = protectedTermRisk(term) === "broad";
  const quoted = `“${term}”`;
  const spared = spareLowerCase(term);
  return {
    term,
    broad,
    title: broad
      ? `${quoted} is a single word — marked everywhere it appears${spared ? " capitalised" : ""}, and each document asks you to confirm it`
      : spared
        ? `${quoted} is matched as whole words where it is capitalised — in lower case once you mark its row “Also lower case”`
        : `${quoted} is matched as whole words, ignoring case`,
    removeTitle: `Remove ${quoted}`,
    removeLabel: `Remove ${term}`,
  };
}
