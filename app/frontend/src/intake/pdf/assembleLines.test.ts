import { describe, expect, it } from "vitest";
import { assembleLines, type PdfTextItem } from "./assembleLines";

const item = (str: string, x: number, y: number): PdfTextItem => ({ str, transform: [12, 0, 0, 12, x, y] });

describe("assembleLines", () => {
  it.each<[string, PdfTextItem[], string]>([
    ["no items give an empty text", [], ""],
    ["rounded y two apart share a line", [item("A", 10, 700), item("B", 20, 702)], "AB"],
    ["rounded y three apart make two lines, top first", [item("A", 10, 700), item("B", 20, 703)], "B\nA"],
    ["halves round upwards (702.5 becomes 703)", [item("A", 10, 700.4), item("B", 20, 702.5)], "B\nA"],
    ["just below a half rounds down", [item("A", 10, 700), item("B", 20, 702.49)], "AB"],
    ["an item near two lines joins the one made first", [item("A", 10, 700), item("B", 10, 704), item("C", 20, 702)], "B\nAC"],
    ["a line keeps the y of the item that made it", [item("A", 10, 700), item("B", 20, 702), item("C", 30, 704)], "C\nAB"],
    ["items are ordered by x whatever the stream order", [item("world", 200, 500), item("Hello ", 100, 500)], "Hello world"],
    ["no space is added between items", [item("Mar", 10, 500), item("garet", 40, 500)], "Margaret"],
    ["equal x keep their order", [item("a", 100, 500), item("b", 100, 500), item("c", 50, 500)], "cab"],
    ["negative y sort below positive", [item("low", 0, -10), item("high", 0, 5)], "high\nlow"],
    ["lines are joined by one line feed", [item("1", 0, 300), item("2", 0, 200), item("3", 0, 100)], "1\n2\n3"],
  ])("%s", (_name, items, expected) => {
    expect(assembleLines(items)).toBe(expected);
  });

  it("skips empty strings, which make no line for later items to join", () => {
    // Had the empty item made a line at 702, C (704) would join it together with B.
    expect(assembleLines([item("", 0, 702), item("B", 10, 700), item("C", 20, 704)])).toBe("C\nB");
  });
});
