// Names written in capitals: court headings, card-holder and signature lines, guest lists
// ("MR KOFI ADJEI-MENSAH", "J R HOLLOWAY", "DE LA FUENTE, María José"). Capitals hide the shape that
// marks a name in running text, so only a sure sign admits one: a title before it, initials opening
// it, a known given name, or a given name after the comma of a surname-first entry.
import { isGivenName } from "./givenNames";
import { COMPANY_SUFFIXES, isNonNameWord } from "./wordLists";
import type { Find } from "./types";

const CAPS_WORD = "\\p{Lu}[\\p{Lu}\\p{M}'’-]*\\p{Lu}";
const INITIAL = "\\p{Lu}\\.?";
const PARTICLE = "(?:DE|LA|DEL|VAN|DER|DEN|VON|DA|DI|DU|LE|DOS|BIN|AL|EL|Ó|NÍ|MAC|MC)";
/** A run of capital words and initials on one line, separated by single spaces. */
const RUN = new RegExp(`(?<![\\p{L}\\p{N}])(?:(?:${CAPS_WORD}|${INITIAL})[ \\t](?=\\S)){1,4}(?:${CAPS_WORD})(?![\\p{L}\\p{N}'’-])`, "gu");
const TITLE = /^(?:MR|MRS|MS|MISS|MX|DR|PROF|SIR|DAME|LORD|LADY|REV|CLLR)\.?$/;
const INITIAL_ONLY = /^\p{Lu}\.?$/u;
const VIETNAMESE = new Set(["NGUYỄN", "NGUYEN", "TRẦN", "TRAN", "PHẠM", "PHAM", "HOÀNG", "HOANG", "HUỲNH", "HUYNH", "PHAN", "VŨ", "VÕ", "ĐẶNG", "BÙI", "ĐỖ", "HỒ", "NGÔ", "DƯƠNG", "LÝ", "LÊ"]);
const isParticle = (w: string) => new RegExp(`^${PARTICLE}$`, "u").test(w);

/** "DE LA FUENTE, María José": capitals, a comma, then given names with a known first one. */
const SURNAME_FIRST = new RegExp(
  `(?<![\\p{L}\\p{N}])((?:${PARTICLE}[ \\t])*${CAPS_WORD}(?:[ \\t]${CAPS_WORD})?),[ \\t]*(\\p{Lu}\\p{Ll}+(?:[ \\t-]\\p{Lu}\\p{Ll}+)?)(?![\\p{L}])`,
  "gu",
);

function isNameRun(words: string[]): boolean {
  if (words.some((w) => (!INITIAL_ONLY.test(w) && isNonNameWord(w)) || COMPANY_SUFFIXES.has(w.replace(/\.$/, "").toLowerCase()))) return false;
  const named = words.filter((w) => !INITIAL_ONLY.test(w) && !isParticle(w));
  if (named.length === 0) return false;
  // Initials, then a surname: "J R HOLLOWAY", "A. J. GALBRAITH".
  if (INITIAL_ONLY.test(words[0]) && !INITIAL_ONLY.test(words[words.length - 1])) return words.length <= 4;
  if (words.some((w) => INITIAL_ONLY.test(w))) return false;
  return named.length >= 2 && named.length <= 4 && (isGivenName(named[0]) || VIETNAMESE.has(named[0]));
}

/** Lower-case words on both sides: "band C. EPC rating" is a sentence's abbreviations, not a name line. */
function inLowerCaseSentence(text: string, start: number, end: number): boolean {
  const before = /(\p{L}+)[^\p{L}\n]*$/u.exec(text.slice(Math.max(0, start - 40), start));
  const after = /^[^\p{L}\n]*(\p{L}+)/u.exec(text.slice(end, end + 40));
  const lower = (m: RegExpExecArray | null) => m !== null && /^\p{Ll}/u.test(m[1]) && !/^(?:by|for|and|of)$/.test(m[1]);
  return lower(before) && lower(after);
}

export function findCapitalsNames(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(RUN)) {
    let words = m[0].split(/[ \t]/);
    let start = m.index;
    let titled = false;
    if (TITLE.test(words[0])) {
      titled = true;
      start += words[0].length + 1;
      words = words.slice(1);
    }
    if (words.length === 0) continue;
    const ok = titled
      ? !words.some((w) => (!INITIAL_ONLY.test(w) && isNonNameWord(w)) || COMPANY_SUFFIXES.has(w.toLowerCase())) && !INITIAL_ONLY.test(words[words.length - 1])
      : isNameRun(words) && !(INITIAL_ONLY.test(words[0]) && inLowerCaseSentence(text, m.index, m.index + m[0].length));
    if (ok) out.push({ start, end: m.index + m[0].length, cls: "PERSON", kind: "person" });
  }
  for (const m of text.matchAll(SURNAME_FIRST)) {
    const given = m[2].split(/[ \t-]/)[0];
    if (!isGivenName(given) || m[1].split(/[ \t]/).some((w) => isNonNameWord(w))) continue;
    out.push({ start: m.index, end: m.index + m[0].length, cls: "PERSON", kind: "person" });
  }
  return out;
}
