import { describe, expect, it } from "vitest";
import type { OcrWord } from "../../intake/ocr/ocrTypes";
import { ocrBoxes } from "./ocrBoxes";

const word = (text: string, left: number, line: number, top = line * 100): OcrWord => ({
  text,
  conf: 90,
  box: [left, top, left + text.length * 30, top + 40],
  line,
  para: 0,
});

const rows = [{ text: "Ottoline Braddock", tag: "[Person1]" }];

describe("ocrBoxes", () => {
  it("covers a name read as two words of one line with one box, in page units", () => {
    const words = [word("Prepared", 0, 0), word("for", 300, 0), word("Ottoline", 420, 0), word("Braddock.", 700, 0)];
    // 300 dpi pixels to points: × 72 / 300
    const boxes = ocrBoxes(words, rows, 300).map((b) => ({ ...b, x0: +b.x0.toFixed(3), x1: +b.x1.toFixed(3), y1: +b.y1.toFixed(3) }));
    expect(boxes).toEqual([{ x0: 100.8, y0: 0, x1: 232.8, y1: 9.6, tag: "[Person1]" }]);
  });

  it("gives a name broken over two lines a box on each", () => {
    const words = [word("to", 0, 0), word("Ottoline", 100, 0), word("Braddock", 0, 1)];
    const boxes = ocrBoxes(words, rows, 72);
    expect(boxes.map((b) => [b.x0, b.y0])).toEqual([
      [100, 0],
      [0, 100],
    ]);
  });

  it("finds nothing where the name is not read, and nothing for a row left readable", () => {
    const words = [word("Ottoline", 0, 0), word("Braddock", 300, 0)];
    expect(ocrBoxes([word("Ottilie", 0, 0)], rows, 300)).toEqual([]);
    expect(ocrBoxes(words, [{ ...rows[0]!, dead: true }], 300)).toEqual([]);
  });
});
