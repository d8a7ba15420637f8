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

  it("trusts a page at the threshold and lists each low-confidence word once", () => {
    const words = [w("Ada", 0, 0, 60), w("Quist", 0, 0, 40), w("and", 0, 0, 99), w("Quist", 1, 0, 41), w("Ltd", 1, 0, 74.9)];
    expect(judgeOcrPage(result(words, 60))).toEqual({
      text: "Ada Quist and\nQuist Ltd",
      words: 5,
      meanConfidence: 60,
      unsure: ["Ada", "Quist", "Ltd"],
    });
  });

  it.each<[string, OcrWord[], number, string]>([
    ["below the threshold", [w("Ada", 0, 0, 59)], 59.9, "OCR mean confidence 60 % is too low to trust"],
    ["only blank words", [w(" ", 0)], 95, "OCR found no text"],
    ["no words", [], 0, "OCR found no text"],
  ])("refuses a page: %s", (_name, words, mean, refusal) => {
    expect(judgeOcrPage(result(words, mean))).toMatchObject({ text: "", refusal });
  });
});
