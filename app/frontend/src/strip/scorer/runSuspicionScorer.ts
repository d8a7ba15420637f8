import { CLASSIFY_GRAMMAR, CLASSIFY_SYSTEM, classifyTerm } from "../rails";
import type { CompleteFn, FoundEntry } from "../sweeps";
import type { RejectedTerm } from "../table";
import { SUSPICION_THRESHOLD, scoreSuspicion } from "./scoreSuspicion";

export interface SuspicionScorerOptions {
  CLASSIFY_SYSTEM?: string;
  CLASSIFY_GRAMMAR?: string;
  threshold?: number;
}

export interface SuspicionResult {
  entries: FoundEntry[];
  rejects: RejectedTerm[];
  complete: boolean;
}

const SHAPED = new Set(["digit-hybrid", "file-ish"]);

/**
 * Settles the shortlist of a redacted text: serial-number and file-name shapes are identifiers at
 * once; every other word goes to the model with its context. A failed call drops that word and makes
 * the pass incomplete; with no model (`complete` null) every such word is dropped so.
 */
export async function runSuspicionScorer(
  maskedText: string | null | undefined,
  complete: CompleteFn | null,
  options: SuspicionScorerOptions = {},
): Promise<SuspicionResult> {
  const system = options.CLASSIFY_SYSTEM ?? CLASSIFY_SYSTEM;
  const grammar = options.CLASSIFY_GRAMMAR ?? CLASSIFY_GRAMMAR;
  const entries: FoundEntry[] = [];
  const rejects: RejectedTerm[] = [];
  let failed = 0;
  for (const candidate of scoreSuspicion(maskedText, { threshold: options.threshold ?? SUSPICION_THRESHOLD })) {
    const src = "b3:" + candidate.features.join("+");
    if (candidate.features.some((f) => SHAPED.has(f))) {
      entries.push({ span: candidate.span, cls: "ID", src });
      continue;
    }
    const settled = complete === null ? null : await classifyTerm(complete, candidate.ctx, candidate.span, system, grammar);
    if (settled === null) failed += 1;
    else if ("cls" in settled) entries.push({ span: candidate.span, cls: settled.cls, src });
    else rejects.push({ span: candidate.span, verdict: settled.verdict });
  }
  return { entries, rejects, complete: failed === 0 };
}
