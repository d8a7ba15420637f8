import { describe, expect, it } from "vitest";
import { mergeBoxes, padToCells, type PageBox } from "./geometry";

const box = (x0: number, y0: number, x1: number, y1: number, tag = "[Person1]"): PageBox => ({ x0, y0, x1, y1, tag });

describe("padToCells", () => {
  it.each<[string, PageBox, number]>([
    // height 10: a cell is 5 wide
    ["a width of 12 becomes 3 cells", box(100, 0, 112, 10), 15],
    ["a whole number of cells stays", box(100, 0, 120, 10), 20],
    ["a sliver becomes one cell", box(100, 0, 101, 10), 5],
  ])("%s", (_name, input, width) => {
    const out = padToCells(input);
    expect(out.x1 - out.x0).toBeCloseTo(width);
    expect((out.x0 + out.x1) / 2).toBeCloseTo((input.x0 + input.x1) / 2);
    expect(out.y0).toBeLessThan(input.y0);
    expect(out.y1).toBeGreaterThan(input.y1);
    expect(out.tag).toBe(input.tag);
  });

  it("two names of nearly the same width get the same box", () => {
    const a = padToCells(box(0, 0, 41, 10));
    const b = padToCells(box(0, 0, 44, 10));
    expect(a.x1 - a.x0).toBeCloseTo(b.x1 - b.x0);
  });

  it("leaves a box without height alone", () => expect(padToCells(box(1, 5, 9, 5))).toEqual(box(1, 5, 9, 5)));
});

describe("mergeBoxes", () => {
  it("joins overlapping boxes, also through a chain, and keeps the first box's tag", () => {
    const out = mergeBoxes([box(0, 0, 10, 10, "[A]"), box(30, 0, 40, 10, "[C]"), box(8, 2, 20, 8, "[B]"), box(19, 0, 31, 10, "[D]")]);
    expect(out).toEqual([box(0, 0, 40, 10, "[A]")]);
  });

  it("keeps boxes that only touch or stand apart", () => {
    const input = [box(0, 0, 10, 10), box(10, 0, 20, 10), box(0, 20, 10, 30)];
    expect(mergeBoxes(input)).toEqual(input);
  });
});
