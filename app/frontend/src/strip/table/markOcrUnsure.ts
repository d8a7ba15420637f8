import { spanSearchFor } from "../text/spanSearch";

/** A stretch of the document text, UTF-16 offsets, end exclusive. */
export type TextStretch = readonly [start: number, end: number];

/** Whether any of `stretches` (ordered by start, not overlapping) overlaps [start, end). */
function overlapsAny(stretches: readonly TextStretch[], start: number, end: number): boolean {
  // The first stretch that ends after `start`; it overlaps when it also begins before `end`.
  let low = 0;
  let high = stretches.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (stretches[middle]![1] <= start) low = middle + 1;
    else high = middle;
  }
  return low < stretches.length && stretches[low]![0] < end;
}

/**
 * Rows with an occurrence in `text` that covers a word OCR read with low confidence (`unsure`, its
 * places in `text`) are marked and sent back for a decision: a tag on a misread name may hide the
 * wrong thing, or the right thing under the wrong spelling. The same string elsewhere, read surely,
 * marks nothing.
 */
export function markOcrUnsure<T extends { text: string; status: string; ocrUnsure?: true }>(
  rows: readonly T[],
  text: string,
  unsure: readonly TextStretch[],
): T[] {
  if (unsure.length === 0) return [...rows];
  const ordered = [...unsure].sort((a, b) => a[0] - b[0]);
  return rows.map((row) => {
    // Where masking hides the row, in the search form.
    for (const { s, e } of spanSearchFor(text).matches(row.text.normalize("NFC")) ?? []) {
      if (overlapsAny(ordered, s, e)) return { ...row, ocrUnsure: true, status: "pending" };
    }
    return row;
  });
}
