// The redacted copies the later passes read: the folded text with the tags of every entry found so
// far. Same result as substituting entry by entry, but every span is found through one index of the
// text, so a table of thousands of rows costs about one pass over a long document, not one per row.
import type { FoundEntry } from "../sweeps";
import { assignTags } from "../table";
import { applyPatternRules } from "../text";
import { byLengthDesc } from "../text/substitute";
import { replaceEmails } from "../text/emailScan";
import { SpanSearch } from "../text/spanSearch";

export function redactedCopy(folded: string, lists: ReadonlyArray<readonly FoundEntry[]>): string {
  const text = replaceEmails(folded, "[email]");
  const search = new SpanSearch(text);
  const covered = new Uint8Array(text.length);
  const taken: Array<{ s: number; e: number; tag: string }> = [];
  for (const entry of byLengthDesc(assignTags(lists))) {
    for (const { s, e } of search.matches(entry.span) ?? []) {
      if (covered.subarray(s, e).includes(1)) continue;
      covered.fill(1, s, e);
      taken.push({ s, e, tag: entry.tag });
    }
  }
  taken.sort((a, b) => a.s - b.s);
  const parts: string[] = [];
  let at = 0;
  for (const iv of taken) {
    parts.push(text.slice(at, iv.s), iv.tag);
    at = iv.e;
  }
  parts.push(text.slice(at));
  return applyPatternRules(parts.join(""));
}
