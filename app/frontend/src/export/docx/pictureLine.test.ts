import { describe, expect, it } from "vitest";
import type { DocxWalk } from "../../intake/walkTypes";
import { pictureReceiptLine } from "./pictureLine";

const walk = (binaryFlagged: string[]): DocxWalk => ({
  items: [],
  inventory: { scanned: ["word/document.xml"], structural: [], binaryFlagged, unrecognized: [], invalid: [] },
  complete: true,
  warnings: [],
});

describe("pictureReceiptLine", () => {
  it.each([
    [[], false, undefined],
    [["word/vbaProject.bin"], false, undefined],
    [["word/media/image1.png"], false, "pictures: 1 picture replaced by grey boxes of the same size in the Word copy (word/media/image1.png)"],
    [["word/media/a.png", "word/embeddings/x.bin", "word/media/b.jpeg"], true, "pictures: 2 pictures kept as they are in the Word copy, at your choice (word/media/a.png, word/media/b.jpeg)"],
  ])("%j, kept %s", (parts, keep, line) => {
    expect(pictureReceiptLine(walk(parts), keep)).toBe(line);
  });
});
