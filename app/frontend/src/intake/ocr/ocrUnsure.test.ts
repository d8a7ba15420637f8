import { describe, expect, it } from "vitest";
import { markOcrUnsure, ocrUnsureWords } from "./ocrUnsure";

const row = (text: string, status = "confirmed") => ({ key: text, text, status });

describe("ocrUnsureWords", () => {
  it("gathers every page's unsure words, bare and in lower case, and ignores pages without OCR", () => {
    const pages = [
      { ocr: { meanConfidence: 80, unsure: ["Qu1st,", "(Hollis)"] } },
      {},
      { ocr: { meanConfidence: 70, unsure: ["qu1st", "—"] } },
    ];
    expect([...ocrUnsureWords({ pages } as never)]).toEqual(["qu1st", "hollis"]);
    expect(ocrUnsureWords(undefined).size).toBe(0);
  });
});

describe("markOcrUnsure", () => {
  it.each<[string, string, boolean]>([
    ["a row holding an unsure word", "Ada Qu1st", true],
    ["whatever the case and punctuation around it", "QU1ST.", true],
    ["a row of sure words only", "Ada Lovelace", false],
    ["a word merely containing an unsure one", "Qu1stian", false],
  ])("%s", (_name, text, marked) => {
    const [result] = markOcrUnsure([row(text)], new Set(["qu1st"]));
    expect(result).toEqual(marked ? { ...row(text), status: "pending", ocrUnsure: true } : row(text));
  });
});
