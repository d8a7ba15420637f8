// Boxes from OCR of the rendered page: what the page shows, whatever its text layer says. This finds a
// name drawn with a font whose text mapping lies, text inside pictures, and annotation appearances.
import type { OcrWord } from "../../intake/ocr/ocrTypes";
import { maskIntervals, type MaskRow } from "../../strip/text";
import type { PageBox } from "./geometry";

/**
 * Boxes over the words that hold an occurrence of a hidden row, in page units; `dpi` is the render
 * OCR read. A stretch over several words of one line gets one box; a part of a word covers the word.
 */
export function ocrBoxes(words: readonly OcrWord[], rows: readonly MaskRow[], dpi: number): PageBox[] {
  let text = "";
  const starts: number[] = [];
  words.forEach((word, i) => {
    if (i > 0) text += words[i - 1]!.line === word.line && words[i - 1]!.para === word.para ? " " : "\n";
    starts.push(text.length);
    text += word.text;
  });
  const scale = 72 / dpi;
  const boxes: PageBox[] = [];
  for (const interval of maskIntervals(text, rows)) {
    let box: PageBox | null = null;
    let line = -1;
    words.forEach((word, i) => {
      const start = starts[i]!;
      if (start >= interval.e || start + word.text.length <= interval.s) return;
      const [left, top, right, bottom] = word.box;
      const piece = { x0: left * scale, y0: top * scale, x1: right * scale, y1: bottom * scale, tag: interval.tag };
      if (box !== null && line === word.line) {
        box = { x0: Math.min(box.x0, piece.x0), y0: Math.min(box.y0, piece.y0), x1: Math.max(box.x1, piece.x1), y1: Math.max(box.y1, piece.y1), tag: box.tag };
      } else {
        if (box !== null) boxes.push(box);
        box = piece;
        line = word.line;
      }
    });
    if (box !== null) boxes.push(box);
  }
  return boxes;
}
