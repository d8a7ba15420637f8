import { openZip, type ZipOptions } from "../zip/openZip";
import type { DocxInventory, DocxItem, DocxWalk } from "../walkTypes";
import { commentCollector, partCollector, type CommentItem } from "./collectText";
import { BINARY_PATTERN, STRUCTURAL_PATTERN, findPartRow } from "./partTable";
import { readXmlPart } from "./readXmlPart";

/**
 * Walks a Word document: sorts every part of the container into the inventory and collects the text
 * items of the parts it reads. Rejects with the ZIP reader's error or an XML parse error.
 */
export async function walkDocx(bytes: Uint8Array, options: ZipOptions = {}): Promise<DocxWalk> {
  const zip = openZip(bytes, options);
  const inventory: DocxInventory = { scanned: [], structural: [], binaryFlagged: [], unrecognized: [], invalid: [] };
  const items: DocxItem[] = [];
  const unreadSymbols: [part: string, count: number][] = [];

  for (const name of zip.names) {
    if (name.endsWith("/")) continue;
    const row = findPartRow(name);
    if (row) {
      // Each part is read as it is inflated; its items are kept only if the whole part is well-formed.
      const first = items.length;
      const collector = row.kind === "comments" ? commentCollector() : partCollector(row.captureAll, { part: name, kind: row.kind }, items);
      const wellFormed = await readXmlPart(zip.chunks(name) ?? noBytes(), collector.handler);
      const read = collector.finish();
      if (!wellFormed) {
        items.length = first;
        inventory.invalid.push(name);
        continue;
      }
      inventory.scanned.push(name);
      if (row.kind === "comments") {
        for (const comment of read.items as CommentItem[]) if (isNonBlank(comment.text)) items.push({ part: name, ...comment });
      }
      if (read.unreadSymbols > 0) unreadSymbols.push([name, read.unreadSymbols]);
    } else if (BINARY_PATTERN.test(name)) {
      inventory.binaryFlagged.push(name);
    } else if (STRUCTURAL_PATTERN.test(name)) {
      inventory.structural.push(name);
    } else {
      inventory.unrecognized.push(name);
    }
  }

  return {
    items,
    inventory,
    complete: inventory.unrecognized.length === 0 && inventory.invalid.length === 0,
    warnings: [
      ...inventory.invalid.map((part) => `Malformed XML — part refused, not read: ${part}`),
      ...inventory.binaryFlagged.map((part) => `Embedded binary present, not scanned: ${part}`),
      ...inventory.unrecognized.map((part) => `Unrecognized part not scanned: ${part}`),
      ...unreadSymbols.map(([part, count]) => `${count} symbol-font character(s) not read as text: ${part}`),
    ],
  };
}

async function* noBytes(): AsyncGenerator<Uint8Array> {}

function isNonBlank(text: string): boolean {
  return /\S/.test(text);
}

