// The text a Word document carries outside its body that its rebuilt copy keeps: headers, footers,
// footnotes and endnotes. The text export leaves it out, but the Word copy does not, so it goes
// through detection with the body and its rows say where they stand.
import type { DocxItem, DocxItemKind } from "../../intake/walkTypes";
import { countWholeWords } from "../../strip/table/counting";
import { listPhrase } from "../phrases";

/** Item kinds whose text the rebuilt Word document keeps beside its body. */
export const KEPT_BEYOND_BODY: ReadonlySet<DocxItemKind> = new Set<DocxItemKind>(["header", "footer", "footnote", "endnote"]);

/** Between two parts, and between the body and these parts: a blank line, which no line pattern crosses. */
export const SECTION_BREAK = "\n\n";

/** One kept part's text, with the kind of its items. */
export interface KeptPart {
  part: string;
  kind: DocxItemKind;
  text: string;
}

/**
 * The kept parts beyond the body, each with its text joined as the body's is (the walker's layout
 * between items, one space where it recorded none). Hidden runs are left out: the copy drops them.
 */
export function keptParts(items: readonly DocxItem[]): KeptPart[] {
  const parts = new Map<string, KeptPart>();
  // Layout of items left out since the part's last kept item, so words and lines stay apart.
  const pending = new Map<string, string>();
  for (const item of items) {
    if (!KEPT_BEYOND_BODY.has(item.kind)) continue;
    const waiting = (pending.get(item.part) ?? "") + (item.sep ?? " ");
    if (item.hidden) {
      pending.set(item.part, waiting);
      continue;
    }
    pending.delete(item.part);
    const kept = parts.get(item.part);
    if (kept === undefined) parts.set(item.part, { part: item.part, kind: item.kind, text: item.text });
    else kept.text += waiting + item.text;
  }
  return [...parts.values()];
}

/** The text of every kept part beyond the body, one section after another; "" when there is none. */
export function keptPartsText(items: readonly DocxItem[]): string {
  return keptParts(items)
    .map((p) => p.text)
    .join(SECTION_BREAK);
}

/** How the entity table and the read-back name a part beyond the body. */
export const PLACE_NAMES: Readonly<Record<string, string>> = { header: "a header", footer: "a footer", footnote: "a footnote", endnote: "an endnote" };

/**
 * Where a row's text stands beyond the body, for the entity table: "in a header", "in a footer and a
 * footnote", "also in a header" when the body has it too; undefined when it stands in the body only.
 */
export function wherePlaced(span: string, body: string, parts: readonly KeptPart[]): string | undefined {
  const places: string[] = [];
  for (const part of parts) {
    const place = PLACE_NAMES[part.kind];
    if (place !== undefined && !places.includes(place) && countWholeWords(part.text, span) > 0) places.push(place);
  }
  if (places.length === 0) return undefined;
  return `${countWholeWords(body, span) > 0 ? "also in" : "in"} ${listPhrase(places)}`;
}
