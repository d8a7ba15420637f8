import { H } from "../text/lineSpace";

// The places after the street word stay on its line: a letterhead's next line is often a name or a
// firm ("12 Main Street, Springfield,\nMira Vos"), not the street's own place.
const STREET_ADDRESS = new RegExp(
  `(?<![\\d.])\\d{1,5}\\s+(?:[A-Z][A-Za-z.]*\\s+){1,4}(?:Street|St\\.?|Avenue|Ave\\.?|Road|Rd\\.?|Highway|Hwy\\.?|Drive|Dr\\.?|Lane|Ln\\.?|Boulevard|Blvd\\.?|Way|Court|Ct\\.?|Place|Pl\\.?)\\b(?:,${H}*[A-Z][A-Za-z]+(?:,${H}*[A-Z][A-Za-z]+)?)?`,
  "g",
);

/** Street addresses (house number, capitalised words, a street word, up to two places on its line), distinct, trimmed. */
export function findStreetAddresses(text: string | null | undefined): string[] {
  const found = new Set<string>();
  for (const m of (text ?? "").matchAll(STREET_ADDRESS)) {
    // No address runs over a blank line: a year closing a date line is no house number of "Dear Dr".
    if (/\n[ \t]*\n/.test(m[0])) continue;
    found.add(m[0].trim());
  }
  return [...found];
}
