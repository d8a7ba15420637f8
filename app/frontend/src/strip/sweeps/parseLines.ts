import type { ListedSpan } from "./types";

// An answer line is "CLASS: span": optional white space and a "-" or "*" bullet, a class word in any
// letter case, optional white space, ":" or "-", then the span, trimmed. It used to be read with
// "^\s*[-*]?\s*(CLASS)\s*[:\-]\s*(.+?)\s*$", which backtracks quadratically on long runs of white
// space (a 64 KiB line took seconds). This scan reads each line once and accepts exactly the lines the
// pattern accepted, with the same class and span; a property test holds it to the pattern.

const SPAN_CLASSES = ["PERSON", "COMPANY", "BRAND", "ADDRESS", "EMAIL", "PHONE", "ID"];
const RESIDUE_CLASSES = ["PHONE", "ID", "ADDRESS", "EMAIL", "URL"];
const QUOTES = new Set(['"', "'", "`"]);
const WHITE = /\s/;
// The characters that "." does not match.
const LINE_TERMINATOR = /[\n\r\u2028\u2029]/;
const ASCII_LETTERS = /^[A-Za-z]+$/;

function unquote(span: string): string {
  let s = span;
  if (s.length > 0 && QUOTES.has(s[0])) s = s.slice(1);
  if (s.length > 0 && QUOTES.has(s[s.length - 1])) s = s.slice(0, -1);
  return s.trim();
}

function skipWhite(line: string, from: number): number {
  let i = from;
  while (i < line.length && WHITE.test(line[i])) i++;
  return i;
}

/** The class and raw span of one answer line, or null when the line does not parse. */
export function parseAnswerLine(line: string, classes: readonly string[]): ListedSpan | null {
  let i = skipWhite(line, 0);
  if (line[i] === "-" || line[i] === "*") i = skipWhite(line, i + 1);
  // Case-insensitive without the Unicode flag compares ASCII letters only ("ſ" is no "S").
  const cls = classes.find((c) => {
    const word = line.slice(i, i + c.length);
    return ASCII_LETTERS.test(word) && word.toUpperCase() === c;
  });
  if (cls === undefined) return null;
  i = skipWhite(line, i + cls.length);
  if (line[i] !== ":" && line[i] !== "-") return null;
  const rest = line.slice(i + 1);
  const span = rest.trim();
  if (span !== "") return LINE_TERMINATOR.test(span) ? null : { cls, span };
  // Only white space follows: one of its characters that is not a line terminator stands as the span.
  for (const c of rest) if (!LINE_TERMINATOR.test(c)) return { cls, span: c };
  return null;
}

function parseLines(answer: string | null | undefined, classes: readonly string[], mapClass: (cls: string) => string): ListedSpan[] {
  const pairs: ListedSpan[] = [];
  for (const text of (answer ?? "").split("\n")) {
    const parsed = parseAnswerLine(text, classes);
    if (parsed) pairs.push({ cls: mapClass(parsed.cls), span: unquote(parsed.span) });
  }
  return pairs;
}

/** The "CLASS: span" lines of a wide-sweep answer; lines that do not parse (and "NONE") give nothing. */
export function parseSpanLines(answer: string | null | undefined): ListedSpan[] {
  return parseLines(answer, SPAN_CLASSES, (cls) => cls);
}

/** The "CLASS: string" lines of a residue answer; a web address is kept as an identifier. */
export function parseResidueLines(answer: string | null | undefined): ListedSpan[] {
  return parseLines(answer, RESIDUE_CLASSES, (cls) => (cls === "URL" ? "ID" : cls));
}

/**
 * Whether the answer is JSON (an object or array, fenced or not) rather than the asked-for lines. Such
 * an answer lists nothing the line reader can take, and is not a model saying "NONE": the call fails.
 */
export function isJsonAnswer(answer: string | null | undefined): boolean {
  let body = (answer ?? "").trim();
  if (body.startsWith("```")) body = body.slice(3).replace(/^[A-Za-z]*/, "");
  if (body.endsWith("```")) body = body.slice(0, -3);
  body = body.trim();
  if (body.startsWith("{")) return true;
  // "[" opens an array when a value or its end follows; "[Person1]" is a tag, not JSON.
  return /^\[\s*(?:[[{"\]\d-]|true|false|null|$)/.test(body);
}
