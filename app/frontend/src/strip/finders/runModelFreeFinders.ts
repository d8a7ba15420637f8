// Every model-free finder over one text, as found entries for the entity table.
import type { FoundEntry } from "../sweeps";
import { cleanSpan } from "../text";
import { collectFinds } from "./collect";


/**
 * The finds of every model-free finder: persons and companies, street lines and postcodes, phone
 * numbers and identifiers. A guess of the rules carries a source that review asks about.
 */
export function runModelFreeFinders(text: string): FoundEntry[] {
  const seen = new Set<string>();
  const out: FoundEntry[] = [];
  for (const f of collectFinds(text)) {
    const span = cleanSpan(text.slice(f.start, f.end));
    const key = span.toLowerCase();
    if (span === "" || seen.has(key)) continue;
    seen.add(key);
    out.push({ span, cls: f.cls, src: `find:${f.unsure ? "unsure-" : ""}${f.kind}` });
  }
  return out;
}
