import type { ListedSpan } from "./types";

const SPAN_LINE = /^\s*[-*]?\s*(PERSON|COMPANY|BRAND|ADDRESS|EMAIL|PHONE|ID)\s*[:\-]\s*(.+?)\s*$/i;
const RESIDUE_LINE = /^\s*[-*]?\s*(PHONE|ID|ADDRESS|EMAIL|URL)\s*[:\-]\s*(.+?)\s*$/i;
const QUOTES = new Set(['"', "'", "`"]);

function unquote(span: string): string {
  let s = span;
  if (s.length > 0 && QUOTES.has(s[0])) s = s.slice(1);
  if (s.length > 0 && QUOTES.has(s[s.length - 1])) s = s.slice(0, -1);
  return s.trim();
}

function parseLines(answer: string | null | undefined, line: RegExp, mapClass: (cls: string) => string): ListedSpan[] {
  const pairs: ListedSpan[] = [];
  for (const text of (answer ?? "").split("\n")) {
    const m = line.exec(text);
    if (m) pairs.push({ cls: mapClass(m[1].toUpperCase()), span: unquote(m[2]) });
  }
  return pairs;
}

/** The "CLASS: span" lines of a wide-sweep answer; lines that do not parse (and "NONE") give nothing. */
export function parseSpanLines(answer: string | null | undefined): ListedSpan[] {
  return parseLines(answer, SPAN_LINE, (cls) => cls);
}

/** The "CLASS: string" lines of a residue answer; a web address is kept as an identifier. */
export function parseResidueLines(answer: string | null | undefined): ListedSpan[] {
  return parseLines(answer, RESIDUE_LINE, (cls) => (cls === "URL" ? "ID" : cls));
}
