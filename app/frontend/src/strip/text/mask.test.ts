import { describe, expect, it } from "vitest";
import { countMasked, maskIntervals, maskIntervalsReference, renderFromIntervals, renderRedacted } from "./mask";
import { findSurvivors, occursIn } from "./checks";
import { applyPatternRules } from "./patternRules";
import { SpanSearch } from "./spanSearch";
import type { MaskInterval, MaskRow } from "./types";

const row = (text: string, tag: string, extra: Partial<MaskRow> = {}): MaskRow => ({ text, tag, ...extra });

describe("renderRedacted", () => {
  it.each<[string, string, MaskRow[], string]>([
    [
      "overlapping spans merge under the longer span's tag",
      "Acme Widget Holdings Ltd signed.",
      [row("Acme Widget Holdings", "[Company1]"), row("Widget Holdings Ltd", "[Company2]")],
      "[Company1] signed.",
    ],
    ["shorter spans elsewhere", "Mira Vos met Vos.", [row("Mira Vos", "[Person1]"), row("Vos", "[Person2]")], "[Person1] met [Person2]."],
    ["folded rows side by side collapse", "Mira Vos signed.", [row("Mira", "[Person1]"), row("Vos", "[Person1]")], "[Person1] signed."],
    ["a dead row is not masked", "Mira Vos signed.", [row("Mira Vos", "[Person1]", { dead: true })], "Mira Vos signed."],
    [
      "rows without a class get prefixes like names",
      "Acme Widget Holdings and Acme Widget",
      [row("Acme Widget Holdings", "[Company1]")],
      "[Company1] and [Company1]",
    ],
    [
      "a class that is not a name gets no prefix",
      "Acme Widget Holdings and Acme Widget",
      [row("Acme Widget Holdings", "[Id1]", { cls: "ID" })],
      "[Id1] and Acme Widget",
    ],
    [
      "tags of unrelated rows are not collapsed",
      "[Person1] [Person1] Vos",
      [row("Vos", "[Person2]")],
      "[Person1] [Person1] [Person2]",
    ],
    ["pattern rules run last", "Mira Vos <mira@acme.com>", [row("Mira Vos", "[Person1]")], "[Person1] <[email]>"],
    ["a tag is inserted literally", "Pay Vos", [row("Vos", "$&$1")], "Pay $&$1"],
    ["a blank row is skipped", "Mira Vos", [row("  ", "[Person1]")], "Mira Vos"],
    ["matches are case- and space-tolerant", "DR.  MIRA\nVOS", [row("Dr. Mira Vos", "[Person1]")], "[Person1]"],
  ])("%s", (_name, text, rows, expected) => {
    expect(renderRedacted(text, rows)).toBe(expected);
  });

  it("is exactly the pattern rules with an empty table", () => {
    const text = "Mail a@b.co, call +65 6123 4567, card 4111 1111 1111 1111.";
    expect(renderRedacted(text, [])).toBe(applyPatternRules(text));
    expect(renderRedacted(text, null)).toBe(applyPatternRules(text));
  });
});

describe("maskIntervals and countMasked", () => {
  it.each<[string, string, MaskRow[], MaskInterval[]]>([
    [
      "intervals are sorted by start and overlaps merge",
      "Vos and Acme Widget Holdings Ltd",
      [row("Vos", "[Person1]"), row("Widget Holdings Ltd", "[Company2]"), row("Acme Widget Holdings", "[Company1]")],
      [
        { s: 0, e: 3, tag: "[Person1]" },
        { s: 8, e: 32, tag: "[Company1]" },
      ],
    ],
    [
      "offsets count UTF-16 code units",
      "😀 Mira Vos",
      [row("Mira Vos", "[Person1]")],
      [{ s: 3, e: 11, tag: "[Person1]" }],
    ],
    [
      "case folding reaches the long s and the Kelvin sign",
      "ſtar and \u212aelvin",
      [row("Star", "[Brand1]", { caseFree: true }), row("kelvin", "[Brand2]")],
      [
        { s: 0, e: 4, tag: "[Brand1]" },
        { s: 9, e: 15, tag: "[Brand2]" },
      ],
    ],
    [
      "a combining mark that folds to a letter starts a word",
      "a \u0345ota b",
      [row("Ιota", "[Brand1]", { caseFree: true })],
      [{ s: 2, e: 6, tag: "[Brand1]" }],
    ],
    [
      "a span ending in a mark that is no letter may end inside a word",
      "Mira \u0345b",
      [row("Mira \u0345", "[Person1]")],
      [{ s: 0, e: 6, tag: "[Person1]" }],
    ],
    [
      "a span does not match across its own earlier match",
      "Vos Vos Vos",
      [row("Vos Vos", "[Person1]")],
      [{ s: 0, e: 7, tag: "[Person1]" }],
    ],
    [
      "punctuation-led spans have no boundary before them",
      "tel(555) 010-0199",
      [row("(555) 010-0199", "[Phone1]")],
      [{ s: 3, e: 17, tag: "[Phone1]" }],
    ],
  ])("%s", (_name, text, rows, expected) => {
    expect(maskIntervals(text, rows)).toEqual(expected);
    expect(maskIntervalsReference(text, rows)).toEqual(expected);
    expect(countMasked(text, rows)).toBe(expected.length);
  });

  it("counts nothing for missing arguments", () => {
    expect(maskIntervals(undefined, [row("Vos", "[Person1]")])).toEqual([]);
    expect(countMasked("Vos", undefined)).toBe(0);
  });
});

// Random tables over random texts, built from pieces that exercise case folding, look-arounds,
// honorifics, white space forms and surrogates; the fast form must agree with the plain one.
describe("maskIntervals and span search agree with the plain patterns", () => {
  const pieces = [
    "Mira", "mira", "MIRA", "Vos", "vos", "Voss", "Dr.", "dr.", "Mr", "Ms.", "Acme", "ACME", "acme",
    "Widget", "Holdings", "Ltd", "Ltd.", "The", "the", "Group", "Kelvin", "\u212aelvin", "ſtar", "Star",
    "STAR", "Névos", "É", "é", "straße", "STRASSE", "ΣΊΣΥΦΟΣ", "σίσυφος", "\u0345x", "𝐀cme", "😀",
    "(555)", "010-0199", "#12-03", "[Acme]", "C++", "a@b.com", "4111", "$", "\ud800", "Person1", "[Person1]",
    "1", "12", "x", "-", ",", ".", "’s",
  ];
  const gaps = [" ", " ", " ", "  ", "\n", "\u00a0", "\u3000", "", "-", ", "];
  let state = 20261214;
  // mulberry32: small, seeded, and uniform in its low bits too.
  const next = (n: number): number => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) % n;
  };
  const pick = <T,>(list: readonly T[]): T => list[next(list.length)];
  const variant = (word: string): string => {
    switch (next(5)) {
      case 0:
        return word.toUpperCase();
      case 1:
        return word.toLowerCase();
      case 2:
        return word.replace(/s/g, "ſ").replace(/k/gi, "\u212a");
      default:
        return word;
    }
  };
  // A few pieces per case, so that spans and text share words often.
  const textOf = (vocabulary: readonly string[], words: number): string => {
    let t = "";
    for (let i = 0; i < words; i++) t += variant(pick(vocabulary)) + pick(gaps);
    return t;
  };
  const tableFor = (vocabulary: readonly string[], text: string): MaskRow[] => {
    const rows: MaskRow[] = [];
    const count = 1 + next(8);
    for (let i = 0; i < count; i++) {
      let span: string;
      const kind = next(4);
      if (kind === 0 && text.length > 0) {
        const s = next(text.length);
        span = text.slice(s, s + 1 + next(14));
      } else if (kind === 1) {
        span = textOf(vocabulary, 1 + next(3)).trimEnd();
      } else {
        span = variant(pick(vocabulary)) + (next(2) ? " " + variant(pick(vocabulary)) : "");
      }
      const extra: Partial<MaskRow> = {};
      if (next(6) === 0) extra.dead = true;
      if (next(3) === 0) extra.cls = pick(["COMPANY", "PERSON", "ID", "BRAND"]);
      rows.push(row(span, `[${pick(["Person", "Company", "Id"])}${1 + next(3)}]`, extra));
    }
    return rows;
  };

  it("on 800 random tables and texts", () => {
    for (let n = 0; n < 800; n++) {
      const vocabulary = Array.from({ length: 2 + next(5) }, () => pick(pieces));
      const text = textOf(vocabulary, 5 + next(40));
      const rows = tableFor(vocabulary, text);
      const fast = maskIntervals(text, rows);
      const plain = maskIntervalsReference(text, rows);
      expect(fast, JSON.stringify({ text, rows })).toEqual(plain);
      expect(renderRedacted(text, rows)).toBe(renderFromIntervals(text, plain));
      const search = new SpanSearch(text);
      for (const r of rows) expect(search.occurs(r.text) ?? false, JSON.stringify({ text, span: r.text })).toBe(occursIn(text, r.text));
    }
  }, 120000);
});

describe("names inside e-mail addresses", () => {
  // Regression: tagging "Vos" inside vos@vos-family.com left "[Person1]@vos-family.com", which the
  // e-mail rule no longer matched, so the family's domain stayed readable.
  const rows: MaskRow[] = [{ text: "Vos", tag: "[Person1]", cls: "PERSON" }];
  const text = "Write to vos@vos-family.com or ask Vos.";

  it.each([
    ["renderRedacted", () => renderRedacted(text, rows)],
    ["the plain reference form", () => renderFromIntervals(text, maskIntervalsReference(text, rows))],
  ])("%s hides the whole address and still tags the name outside it", (_label, render) => {
    expect(render()).toBe("Write to [email] or ask [Person1].");
  });

  it("counts only the name outside the address as a masked occurrence", () => {
    expect(countMasked(text, rows)).toBe(1);
  });
});

describe("overlapping occurrences are hidden whole", () => {
  // Regression: longest-first masking dropped an occurrence that overlapped a longer one, so a
  // two-line letterhead rendered "1400 Commerce [Address2]" and no check saw the street.
  it.each<[string, string, MaskRow[], string, number]>([
    [
      "a row reaching across a line break does not unmask the other line's row",
      "1400 Commerce Street\nDallas, TX 75201",
      [row("1400 Commerce Street", "[Address1]", { cls: "ADDRESS" }), row("Street Dallas, TX 75201", "[Address2]", { cls: "ADDRESS" })],
      "[Address2]",
      1,
    ],
    [
      "a chain of overlaps is one interval, tagged by the first of equal lengths",
      "Alpha Bravo Gamma Delta met.",
      [row("Bravo Gamma", "[Company2]", { cls: "ID" }), row("Alpha Bravo", "[Company1]", { cls: "ID" }), row("Gamma Delta", "[Company3]", { cls: "ID" })],
      "[Company2] met.",
      1,
    ],
    [
      "a name glued to an e-mail address hides the name and the address",
      "Contact Mira Vos.mira@example.org today",
      [row("Mira Vos", "[Person1]", { cls: "PERSON" })],
      "Contact [Person1] today",
      1,
    ],
    [
      "an e-mail row is masked by its own tag and counted",
      "Write to mira@example.org or MIRA@example.org.",
      [row("mira@example.org", "[Email1]", { cls: "EMAIL" })],
      "Write to [Email1] or [Email1].",
      2,
    ],
    [
      "occurrences that only touch stay apart",
      "Vos(555) 010-0199",
      [row("Vos", "[Person1]"), row("(555) 010-0199", "[Phone1]", { cls: "PHONE" })],
      "[Person1][Phone1]",
      2,
    ],
  ])("%s", (_name, text, rows, expected, count) => {
    const rendered = renderRedacted(text, rows);
    expect(rendered).toBe(expected);
    expect(renderFromIntervals(text, maskIntervalsReference(text, rows))).toBe(expected);
    expect(countMasked(text, rows)).toBe(count);
    expect(findSurvivors(rendered, rows)).toEqual([]);
  });
});
