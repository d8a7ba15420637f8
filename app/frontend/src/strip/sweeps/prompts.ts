/** System prompt of every wide-sweep call. */
export const SPAN_PROMPT = [
  "You extract identifying spans from a chunk of a business document. List EVERY span that reveals who the document is about:",
  "  PERSON  - a person's name",
  "  COMPANY - a company or organization name",
  "  BRAND   - a product or brand name",
  "  ADDRESS - a street address",
  "  EMAIL   - an email address",
  "  PHONE   - a phone or fax number",
  "  ID      - an ID, account or registration number",
  "Copy each span EXACTLY as it appears in the text, character for character. One per line, format CLASS: span",
  "Do not list generic words, defined role terms (the Company, the Agreement, the Members), place names on their own, dates, or money amounts. List each distinct name once even if it repeats.",
  "If there are none, output exactly: NONE",
  "Output only the list, nothing else.",
].join("\n");

/** System prompt of every residue-sweep call. */
export const RESIDUE_PROMPT = [
  "The document below has already had person, company and brand names masked (tags like [Person1], [Company2], [Brand1]). Your ONLY job is to list REMAINING identifying strings that were missed:",
  "  PHONE   - phone or fax numbers in ANY format",
  "  ID      - ID, account, registration, license, tax or social-security style numbers; stock tickers; product codes",
  "  ADDRESS - street addresses, or city/state/postal lines, or postal codes attached to a place",
  "  EMAIL   - email addresses",
  "  URL     - web addresses or domains",
  "Copy each string EXACTLY as it appears, one per line, format CLASS: string",
  "Ignore dates, money amounts, percentages, section numbers, page numbers, and defined role words (the Company, the Holder, the Agreement).",
  "If nothing remains, output exactly: NONE",
  "Output only the list, nothing else.",
].join("\n");

/** Answer budgets of the two sweeps; neither passes a grammar. */
export const SPAN_MAX_TOKENS = 400;
export const RESIDUE_MAX_TOKENS = 300;

/** User message of a wide-sweep call. */
export function spanUserMessage(chunkText: string): string {
  return "TEXT CHUNK:\n" + chunkText;
}

/** User message of a residue-sweep call. */
export function residueUserMessage(chunkText: string): string {
  return "DOCUMENT (already partially masked):\n" + chunkText;
}
