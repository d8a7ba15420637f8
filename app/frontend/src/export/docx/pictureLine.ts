import type { DocxWalk } from "../../intake/walkTypes";

/** Pictures of a Word walk: its media parts, which the walk lists and never reads. */
export function pictureParts(walk: DocxWalk | undefined): string[] {
  return (walk?.inventory.binaryFlagged ?? []).filter((part) => part.startsWith("word/media/"));
}

/**
 * The receipt's line on the pictures of the rebuilt Word document, or undefined when it has none:
 * replaced by grey boxes unless the user kept them, each named by its part.
 */
export function pictureReceiptLine(walk: DocxWalk | undefined, keepImages: boolean): string | undefined {
  const parts = pictureParts(walk);
  if (parts.length === 0) return undefined;
  const count = parts.length === 1 ? "1 picture" : `${parts.length} pictures`;
  const what = keepImages ? "kept as they are in the Word copy, at your choice" : "replaced by grey boxes of the same size in the Word copy";
  return `pictures: ${count} ${what} (${parts.join(", ")})`;
}
