import type { CompleteFn } from "../sweeps";

/** System prompt of every one-word classification call. */
export const CLASSIFY_SYSTEM = [
  "You classify what a quoted term refers to inside a business document. Answer with exactly one word:",
  "person - a human individual's name",
  "company - a company, bank, firm, or organization name",
  "brand - a product or brand name",
  "address - a street address",
  "place - a city, state, country, or region name on its own",
  "date - a date or year",
  "generic - a common word, legal term, defined role word, document word, or anything else",
].join("\n");

/** The grammar (GBNF) that holds a classification answer to one of the seven words. */
export const CLASSIFY_GRAMMAR =
  'root ::= "person" | "company" | "brand" | "address" | "place" | "date" | "generic"';

export const CLASSIFY_MAX_TOKENS = 6;

/** User message of a classification call. */
export function classifyUserMessage(context: string, term: string): string {
  return `Context: "...${context}..."\nTerm: "${term}"`;
}

const ADMITTED = new Set(["person", "company", "brand", "address"]);

/** What a classification answer decides: a class to admit the term with, or the verdict that rejects it. */
export type Settlement = { cls: string } | { verdict: string };

/** Trims and lower-cases the answer: person, company, brand and address admit; anything else rejects. */
export function settleAnswer(answer: unknown): Settlement {
  const word = (typeof answer === "string" ? answer : String(answer ?? "")).trim().toLowerCase();
  if (ADMITTED.has(word)) return { cls: word.toUpperCase() };
  return { verdict: word === "" ? "unclassified" : word };
}

/** One classification call; null when the call failed. */
export async function classifyTerm(
  complete: CompleteFn,
  context: string,
  term: string,
  system: string = CLASSIFY_SYSTEM,
  grammar: string = CLASSIFY_GRAMMAR,
): Promise<Settlement | null> {
  let answer: string;
  try {
    answer = await complete(system, classifyUserMessage(context, term), { grammar, maxTokens: CLASSIFY_MAX_TOKENS });
  } catch {
    return null;
  }
  return settleAnswer(answer);
}
