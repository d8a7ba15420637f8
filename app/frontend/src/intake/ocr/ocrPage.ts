import { toOneForm } from "../../strip/text/oneForm";
import { countWords } from "../countWords";
import type { OcrPageReading, OcrResult, OcrUnsureWord, OcrWord } from "./ocrTypes";

/** A page whose words average below this confidence is not trusted: it stays refused. */
export const MIN_PAGE_CONFIDENCE = 60;
/** A word read below this confidence marks unsure the rows whose occurrences cover it. */
export const UNSURE_WORD_CONFIDENCE = 75;

/** The progress text of the queue row while page `n` of `total` is read. */
export function readingPageLabel(n: number, total: number): string {
  return `Reading scanned page ${n} of ${total}`;
}

/** The page's words as text, and where each word starts in it. */
function layOut(words: readonly OcrWord[]): { text: string; starts: number[] } {
  let text = "";
  const starts: number[] = [];
  let previous: OcrWord | undefined;
  for (const word of words) {
    if (previous === undefined) text = "";
    else if (word.para !== previous.para) text += "\n\n";
    else if (word.line !== previous.line) text += "\n";
    else text += " ";
    starts.push(text.length);
    text += word.text;
    previous = word;
  }
  return { text, starts };
}

/**
 * The page's words as text: words of a line joined by a space, lines by a line feed, paragraphs
 * by a blank line.
 */
export function ocrText(words: readonly OcrWord[]): string {
  return layOut(words).text;
}

/** Judges one read page: its text joins the document unless its confidence is too low to trust. */
export function judgeOcrPage(result: OcrResult): OcrPageReading {
  // In the document's one form already (ligatures spelt out, composed), so a word's place in the page
  // text stays its place once the text is put in that form with the rest of the document.
  const words = result.words.filter((word) => word.text.trim() !== "").map((word) => ({ ...word, text: toOneForm(word.text) }));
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
  const { text, starts } = layOut(words);
  const unsure: OcrUnsureWord[] = [];
  words.forEach((word, i) => {
    // A stray mark read unsurely names nothing; only words with a letter or digit are worth a look.
    if (word.conf < UNSURE_WORD_CONFIDENCE && /[\p{L}\p{N}]/u.test(word.text)) {
      unsure.push({ text: word.text, start: starts[i]!, end: starts[i]! + word.text.length });
    }
  });
  return { text, words: countWords(text), meanConfidence, unsure };
}
