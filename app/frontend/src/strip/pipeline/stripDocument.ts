import { runStructuralBattery } from "../battery";
import { runModelFreeFinders } from "../finders";
import { CLASSIFY_GRAMMAR, CLASSIFY_SYSTEM, runNameRails } from "../rails";
import { markBoilerplate, runSuspicionScorer } from "../scorer";
import {
  RESIDUE_CHUNK_CHARS,
  RESIDUE_OVERLAP,
  SPAN_CHUNK_CHARS,
  SPAN_OVERLAP,
  runResidueSweep,
  runWideSweep,
  type CompleteFn,
  type FoundEntry,
  type PassResult,
} from "../sweeps";
import { assignTags, spreadNames, type CompleteBy, type RejectedTerm, type TableEntry } from "../table";
import { foldFullwidth, isTagLike, maskIntervals } from "../text";
import { spanSearchFor } from "../text/spanSearch";
import type { StripPhase } from "./protocol";
import { redactedCopy } from "./redactedCopy";

export interface StripResult {
  table: TableEntry[];
  rejected: RejectedTerm[];
  complete: boolean;
  /** Keys in this order: span, rails, battery, residue, suspicion. */
  completeBy: CompleteBy;
}

/** Told when a pass begins, with the number of entries found so far (none for the first pass). */
export type PhaseListener = (phase: StripPhase, found?: number) => void;

const notTagLike = (entries: readonly FoundEntry[]) => entries.filter((e) => !isTagLike(e.span));

/** The entries with an occurrence that the earlier entries, masked as review masks them, leave visible. */
function standingOutside(text: string, earlier: readonly FoundEntry[], entries: readonly FoundEntry[]): FoundEntry[] {
  if (entries.length === 0) return [];
  const covered = new Uint8Array(text.length);
  const rows = earlier.map((e) => ({ text: e.span, tag: "[Id0]", cls: e.cls, src: e.src }));
  for (const iv of maskIntervals(text, rows)) covered.fill(1, iv.s, iv.e);
  const search = spanSearchFor(text);
  const taken = new Set(earlier.map((e) => e.span.toLowerCase()));
  return entries.filter(
    (e) => !taken.has(e.span.toLowerCase()) && (search.matches(e.span) ?? []).some(({ s, e: end }) => covered.subarray(s, end).includes(0)),
  );
}

/**
 * A model sweep that was never run: it finds nothing, and it is incomplete when it had text to read,
 * just as a sweep whose every call failed at once.
 */
const sweepWithoutModel = (text: string): PassResult => ({ entries: [], complete: text.length === 0 });

/**
 * Detects a document's identifying spans: the wide sweep, the name rails and the structural battery,
 * then the residue sweep and the suspicion scorer over redacted copies, and numbers them into the
 * entity table. Failed model calls make their pass, and so the run, incomplete; any other error rejects.
 * With no model (`complete` null) nothing is prepared for it: the model-free layers give the same
 * table as a run whose every call fails at once, and each pass that had something to ask is incomplete.
 */
export async function stripDocument(
  text: string | null | undefined,
  complete: CompleteFn | null,
  onPhase: PhaseListener = () => {},
): Promise<StripResult> {
  // Folding can leave a letter beside a combining mark that composes with it: one form again.
  const folded = foldFullwidth(text ?? "").normalize("NFC");

  onPhase("span");
  const wide = complete
    ? await runWideSweep(folded, complete, { chunkChars: SPAN_CHUNK_CHARS, overlap: SPAN_OVERLAP })
    : sweepWithoutModel(folded);

  onPhase("rails", wide.entries.length);
  const rails = await runNameRails(folded, complete);
  const structural = runStructuralBattery(folded);
  // The model-free finders run with or without the engine. What the passes before them found keeps
  // its row, and a find that stands only inside those ("12 Harbour Street" of a whole address line)
  // adds none.
  const earlier = notTagLike([...wide.entries, ...rails.entries, ...structural]);
  const ruled = standingOutside(folded, earlier, notTagLike(runModelFreeFinders(folded)));
  const found = [...earlier, ...ruled];

  const tails = notTagLike(runStructuralBattery(redactedCopy(folded, [found]), { tagTails: true }));

  onPhase("residue", found.length + tails.length);
  const residueCopy = redactedCopy(folded, [found, tails]);
  const residue = complete
    ? await runResidueSweep(residueCopy, complete, { chunkChars: RESIDUE_CHUNK_CHARS, overlap: RESIDUE_OVERLAP })
    : sweepWithoutModel(residueCopy);
  const leftovers = notTagLike(residue.entries);

  onPhase("suspicion", found.length + tails.length + residue.entries.length);
  // With nothing left over, the scorer's copy is the residue sweep's.
  const suspicionCopy = leftovers.length === 0 ? residueCopy : redactedCopy(folded, [found, tails, leftovers]);
  const suspicion = await runSuspicionScorer(suspicionCopy, complete, {
    CLASSIFY_SYSTEM,
    CLASSIFY_GRAMMAR,
  });

  // A name's parts standing alone take its tag: the name is hidden wherever it is written.
  const table = spreadNames(folded, markBoilerplate(assignTags([found, tails, leftovers, notTagLike(suspicion.entries)])));

  const tableSpans = new Set(table.map((e) => e.span.toLowerCase()));
  const kept = new Set<string>();
  const rejected: RejectedTerm[] = [];
  for (const term of [...rails.rejects, ...suspicion.rejects]) {
    const key = term.span.toLowerCase();
    if (tableSpans.has(key) || kept.has(key) || isTagLike(term.span)) continue;
    kept.add(key);
    rejected.push(term);
  }

  const completeBy: CompleteBy = {
    span: wide.complete,
    rails: rails.complete,
    battery: true,
    residue: residue.complete,
    suspicion: suspicion.complete,
  };
  return {
    table,
    rejected,
    complete: wide.complete && rails.complete && residue.complete && suspicion.complete,
    completeBy,
  };
}
