import type { DocxItem } from "./walkTypes";

/** Separator when the walker recorded no layout: one space, whatever the run and paragraph bounds. */
const PLAIN_JOIN = " ";
/** Separator between two parts when the walker recorded layout. */
const PART_BREAK = "\n";

function countsAsBodyText(item: DocxItem): boolean {
  return item.kind === "body" || item.kind === "inserted";
}

/**
 * The document text of a Word walk: the text of every "body" and "inserted" item in walk order. Items
 * that carry layout (`sep`) are joined by it, so a word split over runs stays whole and paragraphs keep
 * their line breaks; items without it are joined by one space.
 */
export function docxBodyText(items: readonly DocxItem[]): string {
  // Appending to a string would build a chain of millions of joins that takes more memory than the
  // text it stands for, so the pieces are listed and joined. One join of a list needs working room of
  // a few dozen bytes a piece; for a text of short pieces (a document of tiny runs) that is several
  // times the text, and the pieces are then joined a batch at a time, the batches at the end.
  let pieces = 0;
  let characters = 0;
  forEachPiece(items, (piece) => {
    pieces += 1;
    characters += piece.length;
  });
  const batchSize = characters < SHORT_PIECE * pieces ? BATCH : Infinity;

  const batches: string[] = [];
  let batch: string[] = [];
  forEachPiece(items, (piece) => {
    batch.push(piece);
    if (batch.length === batchSize) {
      batches.push(batch.join(""));
      batch = [];
    }
  });
  if (batches.length === 0) return batch.join("");
  batches.push(batch.join(""));
  return batches.join("");
}

/** Pieces of the document text joined at once when they are short. */
const BATCH = 1 << 16;
/** Pieces shorter than this on average are joined in batches. */
const SHORT_PIECE = 12;

// The pieces of the document text in order: texts and the separators between them, empty ones left out.
function forEachPiece(items: readonly DocxItem[], take: (piece: string) => void): void {
  let started = false;
  let part: string | undefined;
  let keptPart: string | undefined;
  // Layout seen since the last kept item, including that of items left out (deleted text, comments).
  let pending: string | undefined;

  for (const item of items) {
    if (item.part !== part) {
      part = item.part;
      pending = undefined;
    }
    if (item.sep !== undefined) pending = (pending ?? "") + item.sep;
    if (!countsAsBodyText(item)) continue;

    if (started) {
      const sep = pending === undefined ? PLAIN_JOIN : item.part !== keptPart ? PART_BREAK : pending;
      if (sep !== "") take(sep);
    }
    if (item.text !== "") take(item.text);
    started = true;
    keptPart = item.part;
    pending = undefined;
  }
}
