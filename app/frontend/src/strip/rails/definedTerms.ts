const DEFINED_TERM = /\(\s*(?:the\s+)?["“]([A-Z][A-Za-z0-9 .&/'’-]{1,40}?)["”]\s*\)/g;

/** Terms a document defines in parentheses (‘Acme Ltd (the “Company”)’), distinct, in order of first appearance. */
export function findDefinedTerms(text: string | null | undefined): string[] {
  const terms = new Set<string>();
  for (const m of (text ?? "").matchAll(DEFINED_TERM)) terms.add(m[1].trim());
  return [...terms];
}
