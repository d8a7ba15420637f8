import { SpanSearch, cleanSpan, escapePattern, spanForms } from "../text";
import type { VerifyResult } from "./types";

/**
 * Finds a listed span again in its chunk, case-sensitively: as written, then cleaned, then with any
 * white space between its words. Only the chunk's own text is ever kept.
 */
export function verifySpan(span: string, chunkText: string): VerifyResult {
  if (chunkText.includes(span)) return { ok: true, kind: "verbatim", span };
  const cleaned = cleanSpan(span);
  if (cleaned === "") return { ok: false, kind: "failed", span };
  if (chunkText.includes(cleaned)) return { ok: true, kind: "trimmed", span: cleaned };
  const source = cleaned.split(/\s+/).map(escapePattern).join("\\s+");
  let match: RegExpExecArray | null = null;
  try {
    match = new RegExp(source).exec(chunkText);
  } catch {
    match = null;
  }
  if (match) return { ok: true, kind: "ws-normalized", span: match[0] };
  const written = writtenAs(cleaned, chunkText);
  if (written !== null) return { ok: true, kind: "folded", span: written };
  return { ok: false, kind: "failed", span };
}

const formsOf = (text: string) => spanForms(text).map((form) => form.replace(/\s+/g, " "));

// A model writes "l'Église" or "INV-88412-ZX" where the chunk has "l’Église" or "INV−88412−ZX": the
// chunk's own text at the first place that reads the same in the search form, letter case included.
function writtenAs(span: string, chunkText: string): string | null {
  const wanted = formsOf(span);
  for (const { s, e } of new SpanSearch(chunkText).matches(span, { caseFree: true }) ?? []) {
    const found = chunkText.slice(s, e);
    if (formsOf(found).some((form) => wanted.includes(form))) return found;
  }
  return null;
}
