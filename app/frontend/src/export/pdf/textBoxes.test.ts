// Glyph boxes on a page whose content stream interleaves two columns line by line, with the real PDF
// library's text items: the boxes are searched in the text as the walk reads it, column by column.
import { beforeAll, describe, expect, it } from "vitest";
import { baseline, interleavedColumnsPdf, LEFT, LEFT_X, RIGHT_X, SIZE } from "../../../../../tests/fixtures/pdf/interleavedColumns";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { assembleLines } from "../../intake/pdf/assembleLines";
import type { PageBox } from "./geometry";
import { readingItems } from "./readingItems";
import { joinItems, textBoxes, type PlacedText } from "./textBoxes";

const setup = nodePdfSetup();
let items: PlacedText[];
beforeAll(async () => {
  const library = await setup.load();
  const task = library.getDocument({ data: await interleavedColumnsPdf(), standardFontDataUrl: setup.standardFontDataUrl, verbosity: 0 });
  const page = await (await task.promise).getPage(1);
  items = (await page.getTextContent()).items.flatMap((item) => ("str" in item ? [item] : []));
  await task.destroy();
});

// Page units as user space: y grows upwards, so a box's top is its smaller y here.
const same = (x: number, y: number): [number, number] => [x, y];
const onLine = (box: PageBox, n: number) => box.y0 <= baseline(n) && baseline(n) <= box.y1;

describe("textBoxes on interleaved columns", () => {
  it("reads the fixture as the walk does: the broken name is adjacent there, the gutter name is not", () => {
    // Guards the fixture itself: the library gives the columns interleaved, the walk column by column.
    expect(items.map((item) => item.str).filter((str) => str.trim() !== "").slice(0, 2)).toEqual([LEFT[0], expect.stringContaining("In other")]);
    const walked = assembleLines(items);
    expect(walked).toMatch(/Fenella\s*\n\s*Mackintosh/);
    expect(walked).not.toMatch(/Ottilie\s+Brandreth/);
  });

  it("covers both halves of a name broken over two lines of one column", () => {
    const boxes = textBoxes(items, [{ text: "Fenella Mackintosh", tag: "" }], same);
    expect(boxes).toHaveLength(2);
    const [end, start] = [boxes.find((b) => onLine(b, 2)), boxes.find((b) => onLine(b, 3))];
    // "Fenella" ends line 2 of the left column, "Mackintosh" opens line 3 of it; neither reaches the gutter.
    expect(end).toBeDefined();
    expect(start).toBeDefined();
    expect(end!.x0).toBeGreaterThan(LEFT_X + 100);
    expect(end!.x1).toBeLessThan(RIGHT_X);
    expect(start!.x0).toBeCloseTo(LEFT_X, 0);
    expect(start!.x1).toBeLessThan(LEFT_X + 10 * SIZE);
    expect(start!.x1).toBeGreaterThan(LEFT_X + 3 * SIZE);
  });

  it("does not take two halves that share a baseline across the gutter for one name", () => {
    expect(textBoxes(items, [{ text: "Ottilie Brandreth", tag: "" }], same)).toEqual([]);
    // Either half alone is still found where it stands.
    const alone = textBoxes(items, [{ text: "Brandreth Orchard", tag: "" }], same);
    expect(alone).toHaveLength(1);
    expect(alone[0].x0).toBeCloseTo(RIGHT_X, 0);
    expect(onLine(alone[0], 5)).toBe(true);
  });
});

describe("readingItems", () => {
  it("gives every item with text back once, left column before right, and joins them at exact offsets", () => {
    const ordered = readingItems(items);
    const withText = items.filter((item) => item.str !== "");
    expect(ordered).toHaveLength(withText.length);
    for (const item of withText) expect(ordered.filter((o) => o.str === item.str && o.transform === item.transform)).toHaveLength(1);
    const lefts = ordered.flatMap((o, at) => (o.transform[4] < RIGHT_X && o.str.trim() !== "" ? [at] : []));
    const rights = ordered.flatMap((o, at) => (o.transform[4] >= RIGHT_X ? [at] : []));
    expect(Math.max(...lefts)).toBeLessThan(Math.min(...rights));
    const { text, placed } = joinItems(ordered);
    for (const { item, start } of placed) expect(text.slice(start, start + item.str.length)).toBe(item.str);
  });

  it("keeps an item drawn twice over itself twice, and rotated items after the upright lines", () => {
    const bold = { str: "Ingrid", transform: [10, 0, 0, 10, 72, 700], width: 30 };
    const overstruck = { ...bold, transform: [10, 0, 0, 10, 72.3, 700] };
    const margin = { str: "Draft", transform: [0, 10, -10, 0, 30, 400], width: 25 };
    const below = { str: "Halvorsen", transform: [10, 0, 0, 10, 72, 686], width: 45 };
    const ordered = readingItems([margin, bold, { str: "", transform: [1, 0, 0, 1, 0, 0], width: 0 }, overstruck, below]);
    expect(ordered.map((o) => [o.str, o.hasEOL])).toEqual([
      ["Ingrid", false],
      ["Ingrid", true],
      ["Halvorsen", true],
      ["Draft", undefined],
    ]);
  });
});
