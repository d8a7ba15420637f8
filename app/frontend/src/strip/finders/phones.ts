// Phone numbers in national and international forms, found by the reference phone-number library's
// port: it knows every country's numbering plan, which hand-written patterns cannot.
import { findNumbers as findNumbersTyped, type CountryCode, type NumberFound } from "libphonenumber-js/max";
import type { Find } from "./types";

// The search reads a `leniency` option that its type declarations leave out.
type FindOptions = { defaultCountry: CountryCode; v2: true; leniency?: "POSSIBLE" | "VALID" };
const findNumbers = findNumbersTyped as (text: string, options: FindOptions) => NumberFound[];

/** National forms are read as British and as North American; international forms carry their own country. */
const HOME_COUNTRIES = ["GB", "US"] as const;

/**
 * Forms taken even where the plan has no operator in service (drama, test and example ranges): a
 * British national or +44 number, and a North American ten-digit number written with separators.
 */
const POSSIBLE_FORMS = [
  /^(?:\(?0\d{2,4}\)?[ -]?\d{3,4}[ -]?\d{3,4})$/,
  /^\+44 ?(?:\(0\) ?)?\d{2,4}[ -]?\d{3,4}[ -]?\d{3,4}$/,
  /^(?:\+1[ .-]?)?(?:\(\d{3}\) ?|\d{3}[ .-])\d{3}[ .-]\d{4}$/,
];

export function findPhones(text: string): Find[] {
  // A comma never belongs to a phone number, but the library reads ", 212" on as part of the one before.
  const scan = text.replace(/,/g, "\n");
  const seen = new Set<string>();
  const out: Find[] = [];
  const add = (start: number, end: number) => {
    const key = `${start}:${end}`;
    if (seen.has(key) || !standsAlone(text, start, end)) return;
    seen.add(key);
    out.push({ start, end, cls: "PHONE", kind: "phone" });
  };
  for (const country of HOME_COUNTRIES) {
    for (const m of findNumbers(scan, { defaultCountry: country, v2: true })) add(m.startsAt, m.endsAt);
  }
  for (const country of HOME_COUNTRIES) {
    for (const m of findNumbers(scan, { defaultCountry: country, v2: true, leniency: "POSSIBLE" })) {
      const found = text.slice(m.startsAt, m.endsAt);
      if (digitCount(found) >= 10 && POSSIBLE_FORMS.some((form) => form.test(found))) add(m.startsAt, m.endsAt);
    }
  }
  return dropContained(out);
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
