import { describe, expect, it } from "vitest";
import { GHOST, HIGHLIGHT, PLAIN, type Piece } from "./highlight";
import { markHidden } from "./hiddenMarks";

const piece = (s: number, e: number, kind: Piece["kind"] = PLAIN, ref = 0): Piece => ({ s, e, kind, ref });

describe("markHidden", () => {
  it.each<[string, Piece[], { s: number; e: number }[], [number, number, number, boolean][]]>([
    ["no passages leave the pieces as they are", [piece(0, 10)], [], [[0, 10, PLAIN, false]]],
    ["a passage inside plain text cuts it in three", [piece(0, 10)], [{ s: 3, e: 6 }], [[0, 3, PLAIN, false], [3, 6, PLAIN, true], [6, 10, PLAIN, false]]],
    [
      "a highlight inside a passage is marked and keeps its row",
      [piece(0, 4), piece(4, 8, HIGHLIGHT, 2), piece(8, 12)],
      [{ s: 2, e: 10 }],
      [[0, 2, PLAIN, false], [2, 4, PLAIN, true], [4, 8, HIGHLIGHT, true], [8, 10, PLAIN, true], [10, 12, PLAIN, false]],
    ],
    ["a passage across a ghost's end cuts the ghost", [piece(0, 6, GHOST), piece(6, 9)], [{ s: 4, e: 9 }], [[0, 4, GHOST, false], [4, 6, GHOST, true], [6, 9, PLAIN, true]]],
    ["two passages in one piece", [piece(0, 10)], [{ s: 1, e: 2 }, { s: 5, e: 7 }], [[0, 1, PLAIN, false], [1, 2, PLAIN, true], [2, 5, PLAIN, false], [5, 7, PLAIN, true], [7, 10, PLAIN, false]]],
    ["a passage past the text's end changes nothing before it", [piece(0, 5)], [{ s: 5, e: 9 }], [[0, 5, PLAIN, false]]],
  ])("%s", (_name, pieces, ranges, expected) => {
    expect(markHidden(pieces, ranges).map((p) => [p.s, p.e, p.kind, p.hidden === true])).toEqual(expected);
  });

  it("keeps each highlight's reference on both of its halves", () => {
    expect(markHidden([piece(0, 8, HIGHLIGHT, 5)], [{ s: 4, e: 8 }]).map((p) => p.ref)).toEqual([5, 5]);
  });
});
