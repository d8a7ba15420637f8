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
  // Pieces joined once at the end: appending to a string would build a chain of millions of joins
  // that takes more memory than the text it stands for.
  const pieces: string[] = [];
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
      if (pending === undefined) pieces.push(PLAIN_JOIN);
      else pieces.push(item.part !== keptPart ? PART_BREAK : pending);
    }
    pieces.push(item.text);
    started = true;
    keptPart = item.part;
    pending = undefined;
  }
  return pieces.join("");
}
