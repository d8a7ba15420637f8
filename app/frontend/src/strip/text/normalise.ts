import type { MaybeText } from "./types";

const FULLWIDTH = /[！-～]/g;

/** Maps the fullwidth forms U+FF01–U+FF5E onto ASCII U+0021–U+007E; nothing else changes. */
export function foldFullwidth(text: MaybeText): string {
  const t = text ?? "";
  return t.replace(FULLWIDTH, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
}

const WHITE = /\s/;
const LEAD_CHARS = new Set(["(", '"', "'", "["]);
const TRAIL_CHARS = new Set([")", '"', "'", ",", ".", ";", ":", "]"]);

function isLead(c: string): boolean {
  return LEAD_CHARS.has(c) || WHITE.test(c);
}

function isTrail(c: string): boolean {
  return TRAIL_CHARS.has(c) || WHITE.test(c);
}

/**
 * Removes ® and ™, a leading run of white space ( " ' [ and a trailing run of white space ) " ' , . ; : ],
 * then collapses white space and trims. May return the empty text.
 */
export function cleanSpan(span: MaybeText): string {
  const t = (span ?? "").replace(/[®™]/g, "");
  // Two scans instead of "^[…]+|[…]+$": same result, but linear on long runs of these characters.
  let start = 0;
  while (start < t.length && isLead(t[start])) start++;
  let end = t.length;
  while (end > start && isTrail(t[end - 1])) end--;
  return t.slice(start, end).replace(/\s+/g, " ").trim();
}

/** Puts a backslash before each of . * + ? ^ $ { } ( ) | [ ] \ so the text matches itself literally. */
export function escapePattern(text: MaybeText): string {
  return (text ?? "").replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}
