// Random texts built from variant forms of random rows (curly apostrophes, dashes and minus signs for
// hyphens, odd spaces, invisible characters, words broken at line ends, letter spacing, small
// capitals, CJK spacing, ligatures, decomposed accents, capitals), masked with some of the rows and
// not others. Whatever the verify-by-extraction check does not report must not be readable: no variant
// of a row it passes is left in the copy as the text wrote it.
import { describe, expect, it } from "vitest";
import { findSurvivors } from "./checks";
import { renderRedacted } from "./mask";
import type { MaskRow } from "./types";

const NAMES = [
  "l'Église Saint-Roch",
  "Kierkegård-Holm",
  "INV-88412-ZX",
  "k-holm@brandt-soehne.de",
  "brandt-soehne.de",
  "Dmitri Ostrova",
  "Tomás Ruiz",
  "O'Neill",
  "Griffiths",
  "Marchand Fils",
  "建国路88号",
  "Ngozi Adeyemi-Obi",
];
const FILLER = ["the", "signed", "met", "on", "Monday", "letter", "for", "minutes", "会议", "ended"];
const JOINS = [" ", ", ", "\n", ". ", "; ", " (", ") "];

let state = 24_2027;
const next = (n: number): number => {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) % n;
};
const pick = <T,>(list: readonly T[]): T => list[next(list.length)];

const APOSTROPHES = ["'", "\u2019", "\u2018", "\u02BC", "\u2032", "`", "\u00B4"];
const DASHES = ["-", "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2212", "\uFE63", "\uFF0D"];
const SPACES = [" ", "\u00A0", "\u2009", "\u202F", "\u2007", "\u3000", "  "];
const INVISIBLE = ["\u00AD", "\u200B", "\u200C", "\u200D", "\u2060", "\uFEFF"];

// Inserts an invisible character inside a word of letters.
function withInvisible(word: string): string {
  const points = [...word];
  if (points.length < 3) return word;
  const at = 1 + next(points.length - 2);
  return points.slice(0, at).join("") + pick(INVISIBLE) + points.slice(at).join("");
}

const isLatinWord = (w: string) => /^[\p{Script=Latin}]{2,}$/u.test(w);

/** One way the document may write a name. */
function variant(name: string): string {
  const words = name.split(" ");
  switch (next(9)) {
    case 0: // letter spacing, words parted by three spaces
      if (words.every(isLatinWord)) return words.map((w) => [...w].join(" ")).join("   ");
      break;
    case 1: // small capitals
      if (words.every(isLatinWord)) return words.map((w) => w[0].toUpperCase() + " " + w.slice(1).toUpperCase()).join(" ");
      break;
    case 2: {
      // broken at a line end: at a hyphen, or inside a word
      const dash = name.indexOf("-");
      if (dash > 0 && next(2) === 0) return name.slice(0, dash) + "-\n" + name.slice(dash + 1);
      const w = words.findIndex((x) => isLatinWord(x) && x.length >= 6);
      if (w >= 0) {
        const cut = 2 + next(words[w].length - 3);
        words[w] = words[w].slice(0, cut) + (next(2) ? "-\n" : "\u00AD\n") + words[w].slice(cut);
        return words.join(" ");
      }
      break;
    }
    case 3: // CJK digits spaced
      if (/\p{Script=Han}/u.test(name)) return name.replace(/(\d+)/, " $1 ");
      break;
    case 4:
      return name.toUpperCase();
    case 5:
      return name.normalize("NFD");
    case 6:
      return name.replace(/ffi/, "\uFB03").replace(/fi/, "\uFB01");
    default:
      break;
  }
  // Character by character: apostrophes, dashes, spaces, an invisible character.
  const out = name
    .replace(/'/g, () => pick(APOSTROPHES))
    .replace(/-/g, () => pick(DASHES))
    .replace(/ /g, () => pick(SPACES));
  return next(2) ? out.split(" ").map((w) => (isLatinWord(w) ? withInvisible(w) : w)).join(" ") : out;
}

interface Case {
  text: string;
  rows: MaskRow[];
  /** The forms each row's text was written in. */
  written: Map<string, string[]>;
}

function makeCase(): Case {
  const chosen = [...new Set(Array.from({ length: 1 + next(4) }, () => pick(NAMES)))];
  const rows: MaskRow[] = chosen.map((text, i) => ({ text, tag: `[Person${i + 1}]`, cls: "PERSON" }));
  const written = new Map<string, string[]>(chosen.map((t) => [t, []]));
  const segments: string[] = [];
  for (let i = 0, n = 3 + next(8); i < n; i++) {
    if (next(3) === 0) {
      segments.push(pick(FILLER));
      continue;
    }
    const name = pick(chosen);
    const form = variant(name);
    written.get(name)?.push(form);
    segments.push(form);
  }
  const text = segments.map((s, i) => (i === 0 ? s : pick(JOINS) + s)).join("");
  return { text, rows, written };
}

describe("no row is readable in any variant once the check passes", () => {
  it("on 1500 random texts built from variant forms", () => {
    let held = 0;
    for (let n = 0; n < 1500; n++) {
      const { text, rows, written } = makeCase();
      // Masking knows some of the rows; the check is asked about all of them.
      const masked = rows.filter(() => next(3) !== 0);
      const red = renderRedacted(text, masked);
      const survivors = new Set(findSurvivors(red, rows).map((r) => r.text));
      const context = JSON.stringify({ text, masked: masked.map((r) => r.text), red });
      for (const row of rows) {
        const readable = (written.get(row.text) ?? []).filter((form) => red.includes(form));
        if (!survivors.has(row.text)) expect(readable, context).toEqual([]);
        // A masked row leaves none of its forms.
        if (masked.includes(row)) expect(readable, context).toEqual([]);
      }
      if (survivors.size > 0) held++;
    }
    // Rows left out of the masking are still found by the check, so some copies are held.
    expect(held).toBeGreaterThan(0);
  }, 120_000);
});
