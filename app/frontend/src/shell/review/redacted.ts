import type { EntityRecord } from "../../strip/table";
import { isRuleTag, splitTags } from "../../strip/text";

/** Each tag's chip belongs to the first row, in table order, that is live and carries it. */
export function tagOwners(rows: readonly EntityRecord[]): Map<string, EntityRecord> {
  const owners = new Map<string, EntityRecord>();
  for (const row of rows) if (row.dead !== true && !owners.has(row.tag)) owners.set(row.tag, row);
  return owners;
}

/**
 * Everything of the table that the redacted text is made from: the text, tag, class and source of
 * each live row, in table order. A decision that changes only a row's review status (a confirm) keeps
 * it, so the redacted text need not be worked out again for it.
 */
export function maskSignature(rows: readonly EntityRecord[]): string {
  const parts: string[] = [];
  for (const row of rows) {
    if (row.dead) continue;
    parts.push(row.text, row.tag, row.cls ?? "\u0002", row.src ?? "\u0002", row.caseFree ? "1" : "0");
  }
  return parts.join("\u0000");
}

/** A piece of the redacted text: plain text, an entity tag with a live owner, or a rule tag. */
export type RedactedPiece = { kind: "text"; text: string } | { kind: "tag"; tag: string } | { kind: "rule"; tag: string };

/** Splits redacted text into pieces; a tag no live row carries stays plain text. */
export function redactedPieces(redacted: string, owners: { has(tag: string): boolean }): RedactedPiece[] {
  const pieces: RedactedPiece[] = [];
  splitTags(redacted).forEach((part, i) => {
    if (part === "") return;
    // The split keeps separators at odd places.
    if (i % 2 === 1 && isRuleTag(part)) pieces.push({ kind: "rule", tag: part });
    else if (i % 2 === 1 && owners.has(part)) pieces.push({ kind: "tag", tag: part });
    else pieces.push({ kind: "text", text: part });
  });
  return pieces;
}

/** The label of a rule-tag chip: the tag without its brackets. */
export function ruleLabel(tag: string): string {
  return tag.slice(1, -1);
}

/** Cuts the redacted text into blocks of `lines` lines each, so a change redraws only its block. */
export function lineBlocks(redacted: string, lines: number): string[] {
  const all = redacted.split("\n");
  const blocks: string[] = [];
  for (let i = 0; i < all.length; i += lines) blocks.push(all.slice(i, i + lines).join("\n") + (i + lines < all.length ? "\n" : ""));
  return blocks;
}
