import { describe, expect, it } from "vitest";
import { GHOST, HIGHLIGHT, PLAIN, chunkOfRow, chunkPieces, splitHighlights, type Piece } from "./highlight";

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
