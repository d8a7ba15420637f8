import { describe, expect, it } from "vitest";
import { RowHeights, railSegments, rowShape, sameView, type RailView, type Segment } from "./railWindow";

const tens = (n: number) => Array.from({ length: n }, () => 10);

describe("rows drawn near the visible part of the rail", () => {
  it.each<[string, number[], { top: number; bottom: number }, number[], number, Segment[]]>([
    ["all in view", tens(3), { top: 0, bottom: 100 }, [], 0, [{ kind: "rows", from: 0, to: 3 }]],
    [
      "a middle window; a row touching the edge is not drawn",
      tens(10),
      { top: 40, bottom: 60 },
      [],
      0,
      [
        { kind: "gap", from: 0, to: 4, height: 40 },
        { kind: "rows", from: 4, to: 6 },
        { kind: "gap", from: 6, to: 10, height: 40 },
      ],
    ],
    [
      "the overscan widens the window on both sides",
      tens(10),
      { top: 40, bottom: 60 },
      [],
      15,
      [
        { kind: "gap", from: 0, to: 2, height: 20 },
        { kind: "rows", from: 2, to: 8 },
        { kind: "gap", from: 8, to: 10, height: 20 },
      ],
    ],
    [
      "a pinned row far below is drawn between two spacers",
      tens(10),
      { top: 0, bottom: 20 },
      [8],
      0,
      [
        { kind: "rows", from: 0, to: 2 },
        { kind: "gap", from: 2, to: 8, height: 60 },
        { kind: "rows", from: 8, to: 9 },
        { kind: "gap", from: 9, to: 10, height: 10 },
      ],
    ],
    ["rows of different heights", [30, 5, 5, 60, 10], { top: 41, bottom: 50 }, [], 0, [
      { kind: "gap", from: 0, to: 3, height: 40 },
      { kind: "rows", from: 3, to: 4 },
      { kind: "gap", from: 4, to: 5, height: 10 },
    ]],
    ["an empty list", [], { top: 0, bottom: 100 }, [], 0, []],
  ])("%s", (_, heights, span, pinned, overscan, segments) => {
    expect(railSegments(heights, span, new Set(pinned), overscan)).toEqual(segments);
  });

  it("always covers every row once, in order, and spacers weigh exactly the rows they stand for", () => {
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    for (let run = 0; run < 300; run++) {
      const heights = Array.from({ length: Math.floor(random() * 60) }, () => 20 + Math.floor(random() * 50));
      const top = Math.floor(random() * 2000) - 200;
      const pinned = new Set(heights.map((_, i) => i).filter(() => random() < 0.05));
      const segments = railSegments(heights, { top, bottom: top + Math.floor(random() * 600) }, pinned, Math.floor(random() * 300));
      let next = 0;
      for (const [i, segment] of segments.entries()) {
        expect(segment.from).toBe(next);
        expect(segment.to).toBeGreaterThan(segment.from);
        // Runs and spacers alternate: two of a kind side by side would be one.
        if (i > 0) expect(segment.kind).not.toBe(segments[i - 1].kind);
        if (segment.kind === "gap") {
          expect(segment.height).toBe(heights.slice(segment.from, segment.to).reduce((a, b) => a + b, 0));
          for (let k = segment.from; k < segment.to; k++) expect(pinned.has(k)).toBe(false);
        }
        next = segment.to;
      }
      expect(next).toBe(heights.length);
    }
  });
});

describe("whether a measured view still fits the rows drawn", () => {
  const view = (top: number, lists: Array<[string, number]>): RailView => ({ top, bottom: top + 800, lists: new Map(lists) });
  it.each<[string, RailView, boolean]>([
    ["the same view", view(1000, [["People", 300]]), true],
    ["scrolled a little", view(1150, [["People", 300]]), true],
    ["scrolled far", view(1300, [["People", 300]]), false],
    ["a list moved far (a group above collapsed)", view(1000, [["People", 20]]), false],
    ["a list appeared", view(1000, [["People", 300], ["Places", 900]]), false],
    ["a list went", view(1000, []), false],
  ])("%s: %s", (_, next, same) => {
    expect(sameView(view(1000, [["People", 300]]), next)).toBe(same);
  });
});

describe("row heights", () => {
  it("a row seen in its shape keeps its height; one not seen counts as the mean of its shape, or the first guess", () => {
    const heights = new RowHeights((shape) => (shape === "actions" ? 60 : 36));
    expect(heights.heightOf("a", "plain")).toBe(36);
    expect(heights.heightOf("a", "actions")).toBe(60);
    heights.record("a", "plain", 30);
    heights.record("b", "plain", 40);
    expect(heights.heightOf("a", "plain")).toBe(30);
    expect(heights.heightOf("c", "plain")).toBe(35);
    // "a" confirmed → pending: it is no longer a plain row, and its old height no longer counts there.
    heights.record("a", "actions", 58);
    expect(heights.heightOf("a", "actions")).toBe(58);
    expect(heights.heightOf("a", "plain")).toBe(40);
    expect(heights.heightOf("c", "actions")).toBe(58);
    // Measured again at a new width: the mean follows.
    heights.record("b", "plain", 50);
    expect(heights.heightOf("c", "plain")).toBe(50);
    // An element not laid out reports 0: it is not taken.
    heights.record("d", "plain", 0);
    expect(heights.heightOf("d", "plain")).toBe(50);
  });

  it.each<[boolean, boolean, boolean, string]>([
    [false, false, false, "plain"],
    [true, false, false, "actions"],
    [false, true, false, "actions"],
    [true, true, true, "menu"],
  ])("pending %s, selected %s, menu %s: %s", (pending, selected, menu, shape) => {
    expect(rowShape(pending, selected, menu)).toBe(shape);
  });
});
