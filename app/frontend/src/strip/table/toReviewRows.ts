import { categoryOfClass } from "./categories";
import { countOccurrences } from "./counting";
import type { EntityRecord, Provenance, ReviewRows, StripDone, SuspectRecord, TableEntry } from "./types";

/** Most suspects a document keeps. */
export const MAX_SUSPECTS = 40;

/** Source prefix of a row the model-free finders admit without being sure of its class. */
export const RULE_GUESS_PREFIX = "find:unsure-";

/** A row the fixed rules guessed: it enters review pending, masked, for the user to settle. */
export function isRuleGuess(src: string | undefined): boolean {
  return src !== undefined && src.startsWith(RULE_GUESS_PREFIX);
}

function provenanceOf(src: string): Provenance {
  if (src === "span") return "one pass";
  if (src.startsWith("engineB:") || src.startsWith("b3:")) return "second sweep";
  return "pattern";
}

function toRow(doc: string, entry: TableEntry, index: number): EntityRecord {
  const junk = entry.junkSuspect === true;
  const prov = provenanceOf(entry.src);
  const row: EntityRecord = {
    key: `e${index}`,
    text: entry.span,
    tag: entry.tag,
    cat: junk ? "term" : categoryOfClass(entry.cls),
    prov,
    occ: countOccurrences(doc, entry.span),
    status: junk || prov === "second sweep" || isRuleGuess(entry.src) ? "pending" : "confirmed",
    cls: entry.cls,
    src: entry.src,
  };
  if (junk) {
    row.junk = true;
    row.dead = true;
  }
  return row;
}

/**
 * Converts the worker's result into review rows and suspects, counting on the worker's normalised
 * text. Second-sweep rows, the fixed rules' guesses and boilerplate suspects start pending;
 * boilerplate starts unmasked.
 */
export function toReviewRows(done: StripDone): ReviewRows {
  const doc = done.doc ?? "";
  const suspects: SuspectRecord[] = (done.rejected ?? [])
    .filter((term) => term.span.length >= 3)
    .slice(0, MAX_SUSPECTS)
    .map((term) => ({ text: term.span, verdict: term.verdict, occ: countOccurrences(doc, term.span) }));
  return {
    doc,
    entities: (done.table ?? []).map((entry, i) => toRow(doc, entry, i)),
    suspects,
    complete: done.complete,
    completeBy: done.completeBy,
  };
}
