// Random tables over random texts: overlapping rows, names stored composed or decomposed, line breaks
// inside and around names, names glued to e-mail addresses. Whatever the table, no kept row may be
// readable in the redacted text, in either Unicode form, and verify-by-extraction must say exactly
// what an independent reader of the output finds.
import { describe, expect, it } from "vitest";
import { spareLowerCase } from "./caseRule";
import { findSurvivors } from "./checks";
import { renderRedacted } from "./mask";
import type { MaskRow } from "./types";

const FIRST = ["José", "Renée", "Zoë", "Mira", "Åsa", "Çelik", "Jon"];
const LAST = ["Núñez", "Vos", "Müller", "Marchand", "Brønd", "Tan", "Ibáñez"];
const PLACE = ["Harwood", "Lane", "Commerce", "Street", "Dallas", "Société", "Générale", "1400", "75201"];
const FILLER = ["the", "signed", "and", "met", "on", "Monday", "for", "letter", "TX,"];
const GAPS = [" ", " ", " ", "  ", "\n", " \n", "\u00a0", "\t"];
const JOINS = [" ", ", ", "\n", ". ", "\n\n", " — "];
const LOCALS = ["mira", "info", "j.nunez", "vos"];

let state = 14_2026;
// mulberry32: small, seeded, and uniform in its low bits too.
const next = (n: number): number => {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) % n;
};
const pick = <T,>(list: readonly T[]): T => list[next(list.length)];

// One spelling of a run of words, in one Unicode form throughout, in some letter case.
function spell(words: readonly string[]): string {
  const joined = words.map((w, i) => (i === 0 ? w : pick(GAPS) + w)).join("");
  const form = next(2) === 0 ? joined.normalize("NFC") : joined.normalize("NFD");
  switch (next(4)) {
    case 0:
      return form.toUpperCase();
    case 1:
      return form.toLowerCase();
    default:
      return form;
  }
}

function phrase(): string[] {
  const kind = next(3);
  if (kind === 0) return [pick(FIRST), pick(LAST)];
  if (kind === 1) return [pick(FIRST), pick(FIRST), pick(LAST)];
  return Array.from({ length: 2 + next(3) }, () => pick(PLACE));
}

interface Case {
  text: string;
  rows: MaskRow[];
}

function makeCase(): Case {
  const phrases = Array.from({ length: 2 + next(3) }, phrase);
  const segments: string[] = [];
  const emails: string[] = [];
  for (let i = 0, n = 4 + next(10); i < n; i++) {
    const kind = next(6);
    if (kind <= 1) {
      segments.push(pick(FILLER));
    } else if (kind === 5) {
      // A name glued to an address, or an address on its own.
      const address = `${pick(LOCALS)}@example.org`;
      emails.push(address);
      segments.push(next(2) ? `${spell(pick(phrases))}.${address}` : `<${address}>`);
    } else {
      const words = pick(phrases);
      const from = next(words.length);
      segments.push(spell(words.slice(from, from + 1 + next(words.length - from))));
    }
  }
  const text = segments.map((s, i) => (i === 0 ? s : pick(JOINS) + s)).join("");

  // Rows: overlapping slices of the phrases, typed in either form; a few e-mail rows; some left visible.
  const rows: MaskRow[] = [];
  const seen = new Set<string>();
  const add = (text: string, cls: string) => {
    const key = text.normalize("NFC").toLowerCase();
    if (seen.has(key)) return;
    seen.add(key);
    const typed = next(2) === 0 ? text.normalize("NFC") : text.normalize("NFD");
    rows.push({ text: typed, tag: `[${cls === "EMAIL" ? "Email" : "Person"}${rows.length + 1}]`, cls, dead: next(7) === 0 });
  };
  for (const words of phrases) {
    for (let k = 0, n = 1 + next(3); k < n; k++) {
      const from = next(words.length);
      add(words.slice(from, from + 1 + next(words.length - from)).join(" "), "PERSON");
    }
  }
  for (const address of emails) if (next(2) === 0) add(address, "EMAIL");
  return { text, rows };
}

// An independent reader: the row's text, case and white space aside, in one Unicode form, standing
// with no letter or digit directly before or after it where the row itself begins or ends with one. A
// row of ordinary words is read only where the text has a capital, as the rule for such rows says.
const WORD = /^[\p{L}\p{N}]$/u;
const escaped = (s: string): string => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

function readable(output: string, row: MaskRow): boolean {
  const hay = output.normalize("NFC");
  const words = row.text.normalize("NFC").trim().split(/\s+/).filter((w) => w !== "");
  if (words.length === 0) return false;
  const points = [...words.join(" ")];
  const fencedStart = WORD.test(points[0]);
  const fencedEnd = WORD.test(points[points.length - 1]);
  const capitalsOnly = row.caseFree !== true && spareLowerCase(row.text);
  for (const m of hay.matchAll(new RegExp(words.map(escaped).join("\\s+"), "giu"))) {
    const before = [...hay.slice(Math.max(0, m.index - 2), m.index)].pop();
    const after = String.fromCodePoint(hay.codePointAt(m.index + m[0].length) ?? 0x20);
    if (fencedStart && before !== undefined && WORD.test(before)) continue;
    if (fencedEnd && WORD.test(after)) continue;
    if (capitalsOnly && !/\p{Lu}/u.test(m[0])) continue;
    return true;
  }
  return false;
}

const readableRows = (output: string, rows: readonly MaskRow[]): string[] =>
  rows.filter((r) => !r.dead && readable(output, r)).map((r) => r.text);

describe("no kept row is readable after masking, and the check agrees", () => {
  it("on 600 random tables and texts", () => {
    for (let n = 0; n < 600; n++) {
      const { text, rows } = makeCase();
      const context = JSON.stringify({ text, rows });
      // The text as intake gives it (NFC), and wholly decomposed; the rows are typed in either form.
      for (const input of [text.normalize("NFC"), text.normalize("NFD")]) {
        const red = renderRedacted(input, rows);
        expect(readableRows(red, rows), context).toEqual([]);
        expect(findSurvivors(red, rows), context).toEqual([]);
      }
      // With some rows forgotten by the masking, the check must report exactly what stays readable, even
      // in a text that mixes the two forms.
      const forgotten = rows.filter(() => next(3) === 0);
      const partial = renderRedacted(text, rows.filter((r) => !forgotten.includes(r)));
      expect(findSurvivors(partial, rows).map((r) => r.text), context).toEqual(readableRows(partial, rows));
    }
  }, 120_000);
});
