// Phone numbers in national and international forms, found by the reference phone-number library's
// port: it knows every country's numbering plan, which hand-written patterns cannot.
import { findNumbers as findNumbersTyped, type CountryCode, type NumberFound } from "libphonenumber-js/max";
import type { Find } from "./types";

// The search reads a `leniency` option that its type declarations leave out.
type FindOptions = { defaultCountry: CountryCode; v2: true; leniency?: "POSSIBLE" | "VALID" };
const findNumbers = findNumbersTyped as (text: string, options: FindOptions) => NumberFound[];

/**
 * Forms taken even where the plan has no operator in service (drama, test and example ranges): a
 * British national or +44 number, and a North American ten-digit number written with separators.
 */
const POSSIBLE_FORMS = [
  /^(?:\(?0\d{2,4}\)?[ -]?\d{3,4}[ -]?\d{3,4})$/,
  /^\+44 ?(?:\(0\) ?)?\d{2,4}[ -]?\d{3,4}[ -]?\d{3,4}$/,
  /^(?:\+1[ .-]?)?(?:\(\d{3}\) ?|\d{3}[ .-])\d{3}[ .-]\d{4}$/,
];

/** Numbering plans tried for a national number after the British one, nearest first. */
const NATIONAL_PLANS: readonly CountryCode[] = ["IE", "FR", "NL", "BE", "DE", "ES", "IT", "ZA", "IN", "AU"];

/** Stretches that could hold a phone number: a digit, then digits and phone punctuation, a digit. */
const CANDIDATE = /[+(]?\d[\d \t().\-]{5,24}\d/g;

export function findPhones(text: string): Find[] {
  const seen = new Set<string>();
  const out: Find[] = [];
  const add = (start: number, end: number) => {
    const key = `${start}:${end}`;
    if (seen.has(key) || !standsAlone(text, start, end)) return;
    seen.add(key);
    out.push({ start, end, cls: "PHONE", kind: "phone" });
  };
  // The library reads slowly (a fraction of a millisecond per call): it sees only the stretches that
  // could be a number, once each, and in the one numbering plan their first character allows.
  const answers = new Map<string, Array<[number, number]>>();
  for (const c of text.matchAll(CANDIDATE)) {
    const stretch = c[0];
    // Digits glued to letters or a hyphen belong to a reference ("PLY-10000-04"): no call for them.
    if (/[\p{L}\-/_]/u.test(text[c.index - 1] ?? " ")) continue;
    let spans = answers.get(stretch);
    if (!spans) {
      spans = numbersIn(stretch);
      answers.set(stretch, spans);
    }
    for (const [s, e] of spans) add(c.index + s, c.index + e);
  }
  return dropContained(out);
}

/** Where the library sees a number in one stretch: one in service, or one of the drama-range forms. */
function numbersIn(stretch: string): Array<[number, number]> {
  const digits = digitCount(stretch);
  // An unbroken run that neither starts a national number (0) nor an international one is an account
  // or reference number, never written as a phone number.
  if (digits < 7 || digits > 17 || /^[1-9]\d+$/.test(stretch)) return [];
  // A British national number starts with its trunk 0; a North American one never does.
  const country: CountryCode = /^(?:\+|00)/.test(stretch) || stretch.startsWith("0") ? "GB" : "US";
  const out: Array<[number, number]> = [];
  for (const m of findNumbers(stretch, { defaultCountry: country, v2: true, leniency: "POSSIBLE" })) {
    const found = stretch.slice(m.startsAt, m.endsAt);
    if (m.number.isValid() || (digitCount(found) >= 10 && POSSIBLE_FORMS.some((form) => form.test(found)))) out.push([m.startsAt, m.endsAt]);
  }
  // A national number the British plan refuses may be Irish, French, Dutch, South African…: written
  // in groups ("087 214 6630", "04 78 42 19 65"), it is taken where one of those plans holds it valid.
  if (out.length === 0 && stretch.startsWith("0") && /\d[ .-]\d/.test(stretch)) {
    for (const other of NATIONAL_PLANS) {
      const valid = findNumbers(stretch, { defaultCountry: other, v2: true, leniency: "VALID" }).filter((m) => m.startsAt === 0 && m.endsAt === stretch.length);
      if (valid.length > 0) return [[0, stretch.length]];
    }
  }
  return out;
}

function digitCount(s: string): number {
  let n = 0;
  for (const ch of s) if (ch >= "0" && ch <= "9") n += 1;
  return n;
}

/** Not glued to a reference: "CUS-004417 10969" or "CLM/2023/00871" hold digits but are no phone numbers. */
function standsAlone(text: string, start: number, end: number): boolean {
  const before = text[start - 1] ?? " ";
  const after = text[end] ?? " ";
  return !/[\p{L}\p{N}\-/_.]/u.test(before) && !/[\p{L}\p{N}\-/_]/u.test(after);
}

/** Keeps the longest of finds that overlap. */
export function dropContained(finds: Find[]): Find[] {
  const sorted = [...finds].sort((a, b) => a.start - b.start || b.end - a.end);
  const out: Find[] = [];
  for (const f of sorted) {
    const last = out[out.length - 1];
    if (last && f.start < last.end) {
      if (f.end - f.start > last.end - last.start) out[out.length - 1] = f;
      continue;
    }
    out.push(f);
  }
  return out;
}
