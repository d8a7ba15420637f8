import { describe, expect, it } from "vitest";
import { GHOST, HIGHLIGHT, PLAIN, chunkOfRow, chunkPieces, highlightNeedles, needleStarts, splitHighlights, splitHighlightsReference, type Piece } from "./highlight";

const show = (text: string, pieces: Piece[]) =>
  pieces.map((p) => (p.kind === PLAIN ? text.slice(p.s, p.e) : `${p.kind === HIGHLIGHT ? "H" : "G"}${p.ref}<${text.slice(p.s, p.e)}>`)).join("|");

describe("highlight splitting", () => {
  it.each([
    ["longest first, the shorter never splits a bound piece", "Mira Vos met Vos.", ["Vos", "Mira Vos"], [], "H1<Mira Vos>| met |H0<Vos>|."],
    ["exact case only", "Vos and vos", ["Vos"], [], "H0<Vos>| and vos"],
    ["inside a longer word still highlights", "Vosberg", ["Vos"], [], "H0<Vos>|berg"],
    ["equal lengths keep table order", "abc", ["ab", "bc"], [], "H0<ab>|c"],
    ["ghosts only in what rows left", "Singapore Lantern", ["Singapore"], ["Singapore", "Lantern"], "H0<Singapore>| |G1<Lantern>"],
    ["an occurrence across a bound piece is skipped", "Acme Vos", ["Acme", "me V"], [], "H0<Acme>| Vos"],
    ["overlapping repeats of one text", "aaaa", ["aa"], [], "H0<aa>|H0<aa>"],
    ["empty texts are ignored", "abc", [""], [""], "abc"],
    ["empty document is one plain piece", "", ["x"], [], ""],
  ])("%s", (_, text, rows, cleared, expected) => {
    expect(show(text, splitHighlights(text, rows, cleared))).toBe(expected);
  });

  it("pieces tile the text without gaps", () => {
    const text = "x Mira y Mira z Vos";
    const pieces = splitHighlights(text, ["Mira", "Vos"], ["y"]);
    expect(pieces.map((p) => text.slice(p.s, p.e)).join("")).toBe(text);
    expect(pieces.filter((p) => p.kind === GHOST)).toHaveLength(1);
  });

  it.each([
    ["one line stays whole", "aaaa Mira bbbb Vos", 5, ["aaaa Mira bbbb Vos"]],
    ["cut after the first line break past the size", "aa\nbb Mira\ncc\ndd Vos", 4, ["aa\nbb Mira\n", "cc\ndd Vos"]],
    ["blank lines cut too", "Mira\n\nVos\n\nend", 3, ["Mira\n", "\nVos\n", "\nend"]],
    ["never inside a highlight", "x\nMira\nVos", 1, ["x\n", "Mira\nVos"]],
  ])("chunks: %s", (_, text, size, runs) => {
    const chunks = chunkPieces(text, splitHighlights(text, ["Mira\nVos", "Mira", "Vos"], []), size);
    expect(chunks.map((chunk) => chunk.map((p) => text.slice(p.s, p.e)).join(""))).toEqual(runs);
    expect(chunks.flat().filter((p) => p.kind === HIGHLIGHT).map((p) => text.slice(p.s, p.e))).toEqual(
      splitHighlights(text, ["Mira\nVos", "Mira", "Vos"], []).filter((p) => p.kind === HIGHLIGHT).map((p) => text.slice(p.s, p.e)),
    );
  });

  it("finds a row's first chunk", () => {
    const text = "aa\nMira\nbb\nVos";
    const chunks = chunkPieces(text, splitHighlights(text, ["Mira", "Vos"], []), 2);
    expect(chunkOfRow(chunks, 0)).toBe(1);
    expect(chunkOfRow(chunks, 1)).toBe(chunks.length - 1);
    expect(chunkOfRow(chunks, 7)).toBe(-1);
  });
});

// Random texts and tables from a few pieces that overlap, repeat, nest, differ in case or use
// characters outside the basic plane, so the one-pass search meets every way a claim can collide.
// mulberry32: small and seeded, so a failure can be replayed.
function randomSource(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const PARTS = ["a", "b", "ab", "aa", "Mira", "mira", "Vos", " ", "\n", "é", "😀", "Mira Vos", "x", "Acme"];

function randomCase(random: () => number): { text: string; rows: string[]; cleared: string[] } {
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  const text = Array.from({ length: Math.floor(random() * 40) }, () => pick(PARTS)).join("");
  const needle = (): string => {
    const roll = random();
    // Mostly pieces of the text itself, so they occur; sometimes joins of parts, half a surrogate pair or nothing.
    if (roll < 0.6 && text.length > 0) {
      const s = Math.floor(random() * text.length);
      return text.slice(s, s + 1 + Math.floor(random() * 6));
    }
    if (roll < 0.9) return pick(PARTS) + (random() < 0.5 ? pick(PARTS) : "");
    return roll < 0.95 ? "\ud83d" : "";
  };
  const rows = Array.from({ length: Math.floor(random() * 8) }, needle);
  const cleared = Array.from({ length: Math.floor(random() * 4) }, () => (random() < 0.3 && rows.length > 0 ? pick(rows) : needle()));
  return { text, rows, cleared };
}

describe("the one-pass highlight split", () => {
  it("gives exactly the pieces of the row-by-row split on 3,000 random texts and tables", () => {
    const random = randomSource(20261214);
    for (let n = 0; n < 3000; n++) {
      const { text, rows, cleared } = randomCase(random);
      expect(splitHighlights(text, rows, cleared), JSON.stringify({ text, rows, cleared })).toEqual(splitHighlightsReference(text, rows, cleared));
    }
  });

  it.each([
    ["one batch", 1 << 21],
    ["a batch per needle or two", 64],
    ["every needle searched alone", 4],
  ])("finds every start of every needle, overlapping ones too: %s", (_, budget) => {
    const random = randomSource(budget);
    for (let n = 0; n < 1000; n++) {
      const { text, rows, cleared } = randomCase(random);
      const needles = [...rows, ...cleared];
      const found = needleStarts(text, needles, budget);
      for (const needle of needles) {
        if (needle === "") {
          expect(found.has(needle)).toBe(false);
          continue;
        }
        const expected: number[] = [];
        for (let at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) expected.push(at);
        expect(found.get(needle), JSON.stringify({ text, needle })).toEqual(expected);
      }
    }
  });

  it.each([
    ["a needle that is a suffix of another", "xabcab", ["abc", "bc", "b"], { abc: [1], bc: [2], b: [2, 5] }],
    ["repeats overlap", "aaaa", ["aa", "aaa"], { aa: [0, 1, 2], aaa: [0, 1] }],
    ["no occurrence", "Mira", ["Vos"], { Vos: [] }],
    ["exact case", "Vos vos VOS", ["vos"], { vos: [4] }],
  ])("needle starts: %s", (_, text, needles, expected) => {
    expect(Object.fromEntries(needleStarts(text, needles))).toEqual(expected);
  });
});

describe("forms a row is written in", () => {
  // Regression: a term typed "l'Église" was hidden where the document wrote "l’Église", but the
  // original pane marked nothing there.
  it("highlights every other way the document writes a row, as that row", () => {
    const text = "Voir l’Église, L'ÉGLISE et l'Église; ref INV−88412−ZX and Kierke-\ngård.";
    const { needles, refs } = highlightNeedles(text, ["l'Église", "INV-88412-ZX", "Kierkegård"]);
    expect(needles).toEqual(["l'Église", "l’Église", "INV-88412-ZX", "INV−88412−ZX", "Kierkegård", "Kierke-\ngård"]);
    expect(refs).toEqual([0, 0, 1, 1, 2, 2]);
    const marked = splitHighlights(text, needles, [])
      .filter((p) => p.kind === HIGHLIGHT)
      .map((p) => [text.slice(p.s, p.e), refs[p.ref]]);
    expect(marked).toEqual([
      ["l’Église", 0],
      ["l'Église", 0],
      ["INV−88412−ZX", 1],
      ["Kierke-\ngård", 2],
    ]);
  });
});
