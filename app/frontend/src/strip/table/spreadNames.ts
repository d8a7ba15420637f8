// A name found once is hidden everywhere in its document: once "Eoin Walsh" is a row, "Eoin" and
// "Walsh" standing alone elsewhere become rows under the same tag, and so do the initials that stand
// for a listed person in minutes ("AK" for "Anna Kowalczyk") and a company's distinctive first word
// ("Larchfield" for "Larchfield Freight Ltd"). They are ordinary rows: review can leave any visible.
import { isNonNameWord } from "../finders/wordLists";
import { isGivenName } from "../finders/givenNames";
import { isAdmissibleSpan } from "../text";
import { spanSearchFor } from "../text/spanSearch";
import type { TableEntry } from "./types";

/** The source of a row spread from a longer name; a guess spreads as a guess. */
export const NAME_PART_SOURCE = "find:name-part";
const GUESS_PART_SOURCE = "find:unsure-name-part";

const PARTICLES = new Set(["van", "der", "den", "de", "la", "le", "von", "du", "di", "da", "del", "dos", "das", "ten", "ter", "bin", "binti", "al", "el", "y"]);
const INITIAL = /^\p{Lu}\.?$/u;
const LETTERS = /[\p{L}]/u;

/** Minutes, attendance lists and action points: where people go by their initials. */
const MINUTES = /\b(?:minutes|present\s*:|attendees|in attendance|apologies|actions?\s*:|chair(?:ed)?\b)/i;

/** The words of a person's name in reading order ("DE LA FUENTE, María José" → María José de la Fuente). */
function nameWords(span: string): string[] {
  const comma = span.indexOf(",");
  const ordered = comma > 0 ? `${span.slice(comma + 1)} ${span.slice(0, comma)}` : span;
  return ordered.split(/\s+/).filter((w) => LETTERS.test(w));
}

/** The parts of a person's name that may stand alone: each name word, and the surname with its particles. */
function personParts(span: string): string[] {
  const words = nameWords(span);
  if (words.length < 2) return [];
  const parts: string[] = [];
  const named = words.filter((w) => !INITIAL.test(w) && !PARTICLES.has(w.toLowerCase()));
  for (const w of named) parts.push(w.replace(/[.,]+$/, ""));
  // "de Vries", "de la Fuente", "Ní Chonaill": a surname with its particle is one part.
  const comma = span.indexOf(",");
  const particle = words.findIndex((w, i) => i > 0 && PARTICLES.has(w.toLowerCase()));
  const surname = comma > 0 ? span.slice(0, comma).trim().split(/\s+/) : particle > 0 ? words.slice(particle) : words.slice(1).filter((w) => !INITIAL.test(w));
  if (surname.length > 1) parts.push(surname.join(" "));
  return parts.filter((p) => p.length >= 3 && !isNonNameWord(p) && isAdmissibleSpan(p));
}

/** "AK" for "Anna Kowalczyk", "MvdL" for "Maarten van der Linden", "JWdV" for "Jan-Willem de Vries". */
function initialsOf(span: string): string[] {
  const words = nameWords(span).flatMap((w) => w.split("-"));
  if (words.length < 2 || words.length > 5) return [];
  let letters = "";
  for (const w of words) {
    const first = [...w][0];
    if (!first) return [];
    letters += PARTICLES.has(w.toLowerCase()) ? first.toLowerCase() : first.toUpperCase();
  }
  const dotted = [...letters].map((c) => `${c}.`).join("");
  return [letters, dotted];
}

/** A company's first word where it is distinctive: not a common word, a role or a given name. */
function companyPart(span: string): string | null {
  const words = span.split(/\s+/);
  if (words.length < 2) return null;
  const first = words[0].replace(/[.,]+$/, "");
  if (first.length < 4 || !/^\p{Lu}/u.test(first) || isNonNameWord(first) || isGivenName(first) || !isAdmissibleSpan(first)) return null;
  return first;
}

/**
 * The table with rows added for the parts of its names that stand alone in the text, each under its
 * name's tag. A part that already is a row of the rules' own finding joins its name's tag; a part that
 * is a row of any other kind, or that two names share, is left as it is.
 */
export function spreadNames(text: string, table: readonly TableEntry[]): TableEntry[] {
  if (table.length === 0 || text.length === 0) return [...table];
  const search = spanSearchFor(text);
  const out = table.map((e) => ({ ...e }));
  const byKey = new Map(out.map((e) => [e.span.toLowerCase(), e]));
  const minutes = MINUTES.test(text);

  // Where the table's rows already stand: a part inside its own name is no new occurrence.
  const covered = new Uint8Array(text.length);
  for (const e of table) for (const m of search.matches(e.span) ?? []) covered.fill(1, m.s, m.e);

  joinInitialledForms(out);

  const claimed = new Map<string, TableEntry | null>();
  const claim = (part: string, owner: TableEntry) => {
    const key = part.toLowerCase();
    const had = claimed.get(key);
    if (had === undefined) claimed.set(key, owner);
    else if (had !== null && had.tag !== owner.tag) claimed.set(key, null);
  };
  for (const e of out) {
    if (e.cls === "PERSON") {
      for (const p of personParts(e.span)) claim(p, e);
      if (minutes) for (const p of initialsOf(e.span)) claim(p, e);
    } else if (e.cls === "COMPANY") {
      const p = companyPart(e.span);
      if (p) claim(p, e);
    }
  }

  for (const [key, owner] of claimed) {
    if (owner === null) continue;
    const existing = byKey.get(key);
    if (existing) {
      // A single word the rules found on its own joins the name it belongs to.
      if (existing.cls === owner.cls && existing.tag !== owner.tag && existing.src.startsWith("find:") && !/\s/.test(existing.span)) {
        existing.tag = owner.tag;
      }
      continue;
    }
    const isInitials = owner.cls === "PERSON" && initialsOf(owner.span).some((p) => p.toLowerCase() === key);
    const part = originalCase(owner.span, key, isInitials);
    if (!part) continue;
    const all = search.matches(part) ?? [];
    // A part the text also writes in lower case is an ordinary word there ("Audit", "audit").
    if (!isInitials && !/\s/.test(part) && all.some((m) => /^\p{Ll}/u.test(text.slice(m.s, m.e)))) continue;
    const standing = all.filter((m) => !covered.subarray(m.s, m.e).includes(1));
    // Initials are taken only as written, in capitals ("AK", not "ak").
    const found = isInitials ? standing.filter((m) => text.slice(m.s, m.e) === part) : standing;
    if (found.length === 0) continue;
    const row: TableEntry = {
      span: part,
      cls: owner.cls,
      src: owner.src.startsWith("find:unsure-") ? GUESS_PART_SOURCE : NAME_PART_SOURCE,
      tag: owner.tag,
    };
    out.push(row);
    byKey.set(key, row);
  }
  return out;
}

/** The part as the name writes it (parts are keyed in lower case); initials as built. */
function originalCase(span: string, key: string, initials: boolean): string | null {
  if (initials) return initialsOf(span).find((p) => p.toLowerCase() === key) ?? null;
  const joined = span.replace(/\s+/g, " ");
  const at = joined.toLowerCase().indexOf(key);
  return at >= 0 ? joined.slice(at, at + key.length) : null;
}

/**
 * "M. van der Linden" and "Maarten van der Linden" in one document are one person: a form with
 * initials that the rules found takes the tag of the fuller name whose surname and initials it shares.
 */
function joinInitialledForms(rows: TableEntry[]): void {
  const persons = rows.filter((e) => e.cls === "PERSON");
  for (const short of persons) {
    const words = nameWords(short.span);
    const k = words.findIndex((w) => !INITIAL.test(w));
    if (k <= 0 || !short.src.startsWith("find:")) continue;
    const surname = words.slice(k).join(" ").toLowerCase();
    const letters = words.slice(0, k).map((w) => w[0]);
    const full = persons.find((p) => {
      if (p === short) return false;
      const pw = nameWords(p.span);
      return pw.length > k && pw.slice(-(words.length - k)).join(" ").toLowerCase() === surname && letters.every((c, i) => pw[i]?.[0] === c) && !INITIAL.test(pw[0]);
    });
    if (full) short.tag = full.tag;
  }
}
