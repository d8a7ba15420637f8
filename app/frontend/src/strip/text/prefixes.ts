import { isAdmissibleSpan } from "./admissible";
import type { SubstitutionEntry } from "./types";
import { PREFIX_STOP_WORDS } from "./wordSets";

const CAPITALISED = /^[\p{Lu}\d]/u;

function prefixOf(span: string): string | null {
  const words = span.split(/\s+/);
  if (words.length < 3) return null;
  const [a, b] = words;
  for (const w of [a, b]) {
    if (!CAPITALISED.test(w) || PREFIX_STOP_WORDS.has(w.toLowerCase())) return null;
  }
  return (a + " " + b).replace(/[,.]+$/, "");
}

/**
 * Returns the entries followed by one entry per new two-word prefix of a company or person name of
 * three or more words, carrying the name's tag and class, so the short form is hidden too.
 */
export function expandPrefixes<T extends SubstitutionEntry>(
  entries: readonly T[] | null | undefined,
): Array<T | SubstitutionEntry> {
  const list = entries ?? [];
  const seen = new Set(list.map((e) => (e.span ?? "").toLowerCase()));
  const out: Array<T | SubstitutionEntry> = [...list];
  for (const e of list) {
    if (e.cls !== "COMPANY" && e.cls !== "PERSON") continue;
    const prefix = prefixOf(e.span ?? "");
    if (prefix === null || !isAdmissibleSpan(prefix)) continue;
    const key = prefix.toLowerCase();
    if (seen.has(key)) continue;
    seen.add(key);
    out.push({ span: prefix, cls: e.cls, src: "prefix:" + e.src, tag: e.tag, ...(e.caseFree === true && { caseFree: true }) });
  }
  return out;
}
