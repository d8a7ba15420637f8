import { openZip, type ZipOptions } from "../zip/openZip";
import type { DocxInventory, DocxItem, DocxWalk } from "../walkTypes";
import { BINARY_PATTERN, STRUCTURAL_PATTERN, findPartRow } from "./partTable";
import { walkCommentsText, walkXmlText } from "./walkXmlPart";
import { decodeXmlPart, isWellFormed } from "./xmlTree";

/**
 * Walks a Word document: sorts every part of the container into the inventory and collects the text
 * items of the parts it reads. Rejects with the ZIP reader's error or an XML parse error.
 */
export async function walkDocx(bytes: Uint8Array, options: ZipOptions = {}): Promise<DocxWalk> {
  const zip = openZip(bytes, options);
  const inventory: DocxInventory = { scanned: [], structural: [], binaryFlagged: [], unrecognized: [], invalid: [] };
  const items: DocxItem[] = [];

  for (const name of zip.names) {
    if (name.endsWith("/")) continue;
    const row = findPartRow(name);
    if (row) {
      const xml = decodeXmlPart((await zip.read(name)) ?? new Uint8Array(0));
      if (!isWellFormed(xml)) {
        inventory.invalid.push(name);
        continue;
      }
      inventory.scanned.push(name);
      if (row.kind === "comments") {
        for (const comment of walkCommentsText(xml)) items.push({ part: name, ...comment });
      } else {
        const partKind = row.kind;
        const partItems = walkXmlText(xml, row.captureAll).map((item) => ({ ...item, part: name, kind: item.kind ?? partKind }));
        // One by one: spreading a part's items into the call overflows the stack on a large part.
        for (const item of keepNonBlank(partItems)) items.push(item);
      }
    } else if (BINARY_PATTERN.test(name)) {
      inventory.binaryFlagged.push(name);
    } else if (STRUCTURAL_PATTERN.test(name)) {
      inventory.structural.push(name);
    } else {
      inventory.unrecognized.push(name);
    }
  }

  return {
    items: items.filter((item) => isNonBlank(item.text)),
    inventory,
    complete: inventory.unrecognized.length === 0 && inventory.invalid.length === 0,
    warnings: [
      ...inventory.invalid.map((part) => `Malformed XML — part refused, not read: ${part}`),
      ...inventory.binaryFlagged.map((part) => `Embedded binary present, not scanned: ${part}`),
      ...inventory.unrecognized.map((part) => `Unrecognized part not scanned: ${part}`),
    ],
  };
}

function isNonBlank(text: string): boolean {
  return /\S/.test(text);
}

// A blank item still stands between its neighbours: its layout, and its white space when that
// counts as document text, pass to the next item so the words either side stay apart.
function keepNonBlank(items: DocxItem[]): DocxItem[] {
  const kept: DocxItem[] = [];
  let carry = "";
  for (const item of items) {
    const sep = carry + (item.sep ?? "");
    if (isNonBlank(item.text)) {
      kept.push({ ...item, sep });
      carry = "";
    } else {
      carry = sep + (item.kind === "body" || item.kind === "inserted" ? item.text : "");
    }
  }
  return kept;
}
