import type { PdfWalk } from "../walkTypes";

/** Letters and digits of a word, its surrounding punctuation dropped, in lower case. */
function bare(word: string): string {
  return word.replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, "").toLowerCase();
}

/** The words OCR read with low confidence anywhere in the walk, bare. */
export function ocrUnsureWords(pdf: Pick<PdfWalk, "pages"> | undefined): Set<string> {
  const words = new Set<string>();
  for (const page of pdf?.pages ?? []) for (const word of page.ocr?.unsure ?? []) if (bare(word)) words.add(bare(word));
  return words;
}

/**
 * Rows whose text holds a word OCR was unsure of are marked and sent back for a decision: a tag on
 * a misread name may hide the wrong thing, or the right thing under the wrong spelling.
 */
export function markOcrUnsure<T extends { text: string; status: string; dead?: boolean; ocrUnsure?: true }>(
  rows: readonly T[],
  unsure: ReadonlySet<string>,
): T[] {
  if (unsure.size === 0) return [...rows];
  return rows.map((row) =>
    row.text.split(/\s+/).some((word) => unsure.has(bare(word))) ? { ...row, ocrUnsure: true, status: "pending" } : row,
  );
}
