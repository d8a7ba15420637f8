import type { TableEntry } from "../table";

/** Contract role words and defined terms that review shows as possible over-matches. */
export const BOILERPLATE_TERMS: ReadonlySet<string> = new Set([
  "the company",
  "company",
  "company's",
  "the agreement",
  "agreement",
  "the parties",
  "party",
  "parties",
  "the holder",
  "holder",
  "the members",
  "member",
  "members",
  "president",
  "the president",
  "director",
  "directors",
  "director managers",
  "director manager",
  "executive manager",
  "executive managers",
  "chief executive officer",
  "chief financial officer",
  "indemnified party",
  "indemnifying party",
  "supplier",
  "buyer",
  "seller",
  "landlord",
  "tenant",
  "effective date",
  "business day",
  "business days",
  "confidential information",
  "operating agreement",
  "membership interest",
  "membership interests",
]);

const TRAILING = new Set([".", "'", "’", "s"]);

function withoutTrailing(form: string): string {
  // A loop, not "[.'’s]+$": the pattern rescans long runs of these characters from every start.
  let end = form.length;
  while (end > 0 && TRAILING.has(form[end - 1])) end--;
  return form.slice(0, end);
}

function isBoilerplate(form: string): boolean {
  return BOILERPLATE_TERMS.has(form) || (form.startsWith("the ") && BOILERPLATE_TERMS.has(form.slice(4)));
}

/** Flags entries whose text is a contract role word or defined term (‘The Company’, ‘Business Days’). */
export function markBoilerplate<T extends TableEntry>(entries: readonly T[]): T[] {
  return entries.map((entry) => {
    const plain = (entry.span ?? "").toLowerCase().replace(/\s+/g, " ");
    const { junkSuspect: _dropped, ...rest } = entry;
    if (isBoilerplate(plain) || isBoilerplate(withoutTrailing(plain))) return { ...rest, junkSuspect: true } as T;
    return rest as T;
  });
}
