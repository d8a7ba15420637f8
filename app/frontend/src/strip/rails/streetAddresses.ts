const STREET_ADDRESS =
  /(?<![\d.])\d{1,5}\s+(?:[A-Z][A-Za-z.]*\s+){1,4}(?:Street|St\.?|Avenue|Ave\.?|Road|Rd\.?|Highway|Hwy\.?|Drive|Dr\.?|Lane|Ln\.?|Boulevard|Blvd\.?|Way|Court|Ct\.?|Place|Pl\.?)\b(?:,\s*[A-Z][A-Za-z]+(?:,\s*[A-Z][A-Za-z]+)?)?/g;

/** Street addresses (house number, capitalised words, a street word, up to two places), distinct, trimmed. */
export function findStreetAddresses(text: string | null | undefined): string[] {
  const found = new Set<string>();
  for (const m of (text ?? "").matchAll(STREET_ADDRESS)) found.add(m[0].trim());
  return [...found];
}
