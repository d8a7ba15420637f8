// The e-mail rule's matches found in one pass. The rule's own pattern restarts its greedy local part
// at every character of a long run of letters or digits and so takes quadratic time on such text;
// this scan gives exactly the same matches (a property test holds it to the pattern) in linear time.

/** A match of the e-mail rule: [start, end) in UTF-16 code units. */
export interface EmailMatch {
  start: number;
  end: number;
  /** Found only in the search form (a minus sign for a hyphen …): the e-mail rule will not see it. */
  foldedOnly?: true;
}

const isLetter = (c: number): boolean => (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
const isDigit = (c: number): boolean => c >= 48 && c <= 57;
// [A-Za-z0-9.-]
const isDomainChar = (c: number): boolean => isLetter(c) || isDigit(c) || c === 46 || c === 45;
// [A-Za-z0-9._%+-]
const isLocalChar = (c: number): boolean => isDomainChar(c) || c === 95 || c === 37 || c === 43;

const AT = 64;
const DOT = 46;

/** Every match, left to right, of "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}" under a global scan. */
export function emailMatches(text: string): EmailMatch[] {
  const out: EmailMatch[] = [];
  let pos = 0;
  for (;;) {
    const at = text.indexOf("@", pos);
    if (at === -1) return out;
    // The local part is the run of local characters ending at this "@", cut at where the scan stands.
    let start = at;
    while (start > pos && isLocalChar(text.charCodeAt(start - 1))) start--;
    const end = start < at ? domainEnd(text, at + 1) : -1;
    if (end === -1) {
      pos = at + 1;
      continue;
    }
    out.push({ start, end });
    pos = end;
  }
}

// The greedy domain part backs off to the last "." that has two letters after it; -1 when none.
function domainEnd(text: string, from: number): number {
  let runEnd = from;
  while (runEnd < text.length && isDomainChar(text.charCodeAt(runEnd))) runEnd++;
  for (let dot = runEnd - 3; dot >= from + 1; dot--) {
    if (text.charCodeAt(dot) !== DOT) continue;
    if (!isLetter(text.charCodeAt(dot + 1)) || !isLetter(text.charCodeAt(dot + 2))) continue;
    let end = dot + 3;
    while (end < text.length && isLetter(text.charCodeAt(end))) end++;
    return end;
  }
  return -1;
}

/** Replaces every e-mail match by `tag`. */
export function replaceEmails(text: string, tag: string): string {
  const matches = emailMatches(text);
  if (matches.length === 0) return text;
  let out = "";
  let at = 0;
  for (const m of matches) {
    out += text.slice(at, m.start) + tag;
    at = m.end;
  }
  return out + text.slice(at);
}
