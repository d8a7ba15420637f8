import { describe, expect, it } from "vitest";
import { judgeOcrPage, ocrText } from "./ocrPage";
import type { OcrWord } from "./ocrTypes";

const w = (text: string, line: number, para = 0, conf = 95): OcrWord => ({ text, conf, box: [0, 0, 1, 1], line, para });

describe("ocrText", () => {
  it.each<[string, OcrWord[], string]>([
    ["no words", [], ""],
    ["one line", [w("Dear", 0), w("Ada,", 0)], "Dear Ada,"],
    ["lines of a paragraph", [w("Ada", 0), w("Quist", 0), w("Leeds", 1)], "Ada Quist\nLeeds"],
    ["paragraphs", [w("Dear", 0, 0), w("Ada,", 0, 0), w("Thanks", 1, 1)], "Dear Ada,\n\nThanks"],
  ])("%s", (_name, words, text) => expect(ocrText(words)).toBe(text));
});

describe("judgeOcrPage", () => {
  const result = (words: OcrWord[], meanConfidence: number) => ({ width: 10, height: 10, meanConfidence, words });

  it("trusts a page at the threshold and places every low-confidence word in its text", () => {
    const words = [
      w("Ada", 0, 0, 60),
      w("Quist", 0, 0, 40),
      w("and", 0, 0, 99),
      w("—", 0, 0, 20),
      w("Quist", 1, 0, 41),
      w("Ltd", 2, 1, 74.9),
      w("Vos", 2, 1, 75),
    ];
    const reading = judgeOcrPage(result(words, 60));
    expect(reading).toMatchObject({ text: "Ada Quist and —\nQuist\n\nLtd Vos", words: 7, meanConfidence: 60 });
    // Each place holds its word; the lone dash is no word to check, and 75 is sure enough.
    expect(reading.unsure.map((u) => [u.text, reading.text.slice(u.start, u.end)])).toEqual([
      ["Ada", "Ada"],
      ["Quist", "Quist"],
      ["Quist", "Quist"],
      ["Ltd", "Ltd"],
    ]);
    expect(reading.unsure.map((u) => u.start)).toEqual([0, 4, 16, 23]);
  });

  it.each<[string, OcrWord[], number, string]>([
    ["below the threshold", [w("Ada", 0, 0, 59)], 59.9, "OCR mean confidence 60 % is too low to trust"],
    ["only blank words", [w(" ", 0)], 95, "OCR found no text"],
    ["no words", [], 0, "OCR found no text"],
  ])("refuses a page: %s", (_name, words, mean, refusal) => {
    expect(judgeOcrPage(result(words, mean))).toMatchObject({ text: "", refusal });
  });
});
