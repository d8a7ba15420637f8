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

/** Where a passage of the document text lies: from `s` up to (not including) `e`. */
export interface TextRange {
  s: number;
  e: number;
}

/**
 * Where the text the author formatted as hidden lies in the document text `docxBodyText` builds: one
 * range per passage, runs of hidden text that only white space parts counted as one passage.
 */
export function hiddenRanges(items: readonly DocxItem[]): TextRange[] {
  const ranges: TextRange[] = [];
  let at = 0;
  // Where the white space since the last hidden piece began, when nothing else came after it.
  let openSince: number | null = null;
  forEachPiece(items, (piece, item) => {
    const last = ranges.at(-1);
    if (item?.hidden === true) {
      if (last !== undefined && openSince !== null && last.e === openSince) last.e = at + piece.length;
      else ranges.push({ s: at, e: at + piece.length });
      openSince = at + piece.length;
    } else if (openSince !== null && piece.trim() !== "") {
      openSince = null;
    }
    at += piece.length;
  });
  return ranges;
}

/** Pieces of the document text joined at once when they are short. */
const BATCH = 1 << 16;
/** Pieces shorter than this on average are joined in batches. */
const SHORT_PIECE = 12;

/**
 * Lets the items that make up the document `text` (as `docxBodyText` built it) take their texts from
 * it, so that the text of a Word document is held once: the copies the walk made of the body's pieces
 * are then free to go. Short texts are left alone (a piece that short is a string of its own anyway,
 * shared among the items that hold it), and so is everything from an item whose text is not found
 * where it should be.
 */
export function shareBodyText(items: readonly DocxItem[], text: string): void {
  let at = 0;
  let matching = true;
  forEachPiece(items, (piece, item) => {
    if (!matching) return;
    if (!text.startsWith(piece, at)) {
      matching = false;
      return;
    }
    if (item !== undefined && piece.length > SHARED_LENGTH) item.text = text.slice(at, at + piece.length);
    at += piece.length;
  });
}

/** Texts longer than this are cut from the document text; a cut this short would be a copy. */
const SHARED_LENGTH = 12;

// The pieces of the document text in order: texts (with the item they are the text of) and the
// separators between them, empty ones left out.
function forEachPiece(items: readonly DocxItem[], take: (piece: string, item?: DocxItem) => void): void {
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
    if (item.text !== "") take(item.text, item);
    started = true;
    keptPart = item.part;
    pending = undefined;
  }
}
