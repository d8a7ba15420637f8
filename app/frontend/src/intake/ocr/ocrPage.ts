import { countWords } from "../countWords";
import type { OcrPageReading, OcrResult, OcrWord } from "./ocrTypes";

/** A page whose words average below this confidence is not trusted: it stays refused. */
export const MIN_PAGE_CONFIDENCE = 60;
/** A word read below this confidence is marked unsure wherever it ends up tagged. */
export const UNSURE_WORD_CONFIDENCE = 75;

/** The progress text of the queue row while page `n` of `total` is read. */
export function readingPageLabel(n: number, total: number): string {
  return `Reading scanned page ${n} of ${total}`;
}

/**
 * The page's words as text: words of a line joined by a space, lines by a line feed, paragraphs
 * by a blank line.
 */
export function ocrText(words: readonly OcrWord[]): string {
  let text = "";
  let previous: OcrWord | undefined;
  for (const word of words) {
    if (previous === undefined) text = word.text;
    else if (word.para !== previous.para) text += `\n\n${word.text}`;
    else if (word.line !== previous.line) text += `\n${word.text}`;
    else text += ` ${word.text}`;
    previous = word;
  }
  return text;
}

/** Judges one read page: its text joins the document unless its confidence is too low to trust. */
export function judgeOcrPage(result: OcrResult): OcrPageReading {
  const words = result.words.filter((word) => word.text.trim() !== "");
  const meanConfidence = Math.round(result.meanConfidence);
  if (words.length === 0) {
    return { text: "", words: 0, meanConfidence, unsure: [], refusal: "OCR found no text" };
  }
  if (result.meanConfidence < MIN_PAGE_CONFIDENCE) {
    return {
      text: "",
      words: words.length,
      meanConfidence,
      unsure: [],
      refusal: `OCR mean confidence ${meanConfidence} % is too low to trust`,
    };
  }
  const unsure = [...new Set(words.filter((w) => w.conf < UNSURE_WORD_CONFIDENCE).map((w) => w.text))];
  const text = ocrText(words);
  return { text, words: countWords(text), meanConfidence, unsure };
}
