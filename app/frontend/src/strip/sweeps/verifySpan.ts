import { cleanSpan, escapePattern } from "../text";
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
  return { ok: false, kind: "failed", span };
}
