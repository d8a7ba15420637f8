// The read-back's check on the parts beyond the body: what the model-free finders find in a header,
// footer or note must have a row in the table (masked or left visible at the reviewer's word), so that
// nothing detection finds there leaves without having been in the review.
import type { DocxItem } from "../../intake/walkTypes";
import { runModelFreeFinders } from "../../strip/finders";
import { foldFullwidth, isTagLike, maskIntervals, type MaskRow } from "../../strip/text";
import { spanSearchFor } from "../../strip/text/spanSearch";
import type { AuditFinding } from "./auditDocx";
import { PLACE_NAMES, keptParts } from "./keptParts";

/** Each finder hit in a kept part beyond the body that no row of `rows` covers, by part. */
export function uncoveredKeptFinds(items: readonly DocxItem[], rows: readonly MaskRow[]): AuditFinding[] {
  // A row left visible was still reviewed: every row covers what it matches.
  const all = rows.map((row) => ({ ...row, dead: false }));
  const findings: AuditFinding[] = [];
  for (const part of keptParts(items)) {
    // The same form the strip read the text in.
    const text = foldFullwidth(part.text).normalize("NFC");
    const covered = new Uint8Array(text.length);
    for (const iv of maskIntervals(text, all)) covered.fill(1, iv.s, iv.e);
    const search = spanSearchFor(text);
    for (const hit of runModelFreeFinders(text)) {
      if (isTagLike(hit.span)) continue;
      const open = (search.matches(hit.span) ?? []).some(({ s, e }) => covered.subarray(s, e).includes(0));
      if (open) findings.push({ part: part.part, what: `“${hit.span}” in ${PLACE_NAMES[part.kind]} has no row in the entity table — add it in the review` });
    }
  }
  return findings;
}
