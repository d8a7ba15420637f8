import { escapePattern } from "../text";
import type { CompleteFn, FoundEntry } from "../sweeps";
import type { RejectedTerm } from "../table";
import { classifyTerm } from "./classify";
import { gatherRailCandidates } from "./railCandidates";

export interface RailsResult {
  entries: FoundEntry[];
  rejects: RejectedTerm[];
  complete: boolean;
}

const CONTEXT_CHARS = 100;

/** The text around the term's first occurrence (any case, any white space between its words), on one line. */
export function railContext(text: string, term: string): string {
  const source = term.split(/\s+/).filter((w) => w !== "").map(escapePattern).join("\\s+");
  if (source === "") return "";
  let match: RegExpExecArray | null;
  try {
    match = new RegExp(source, "i").exec(text);
  } catch {
    match = null;
  }
  if (!match) return "";
  const from = Math.max(0, match.index - CONTEXT_CHARS);
  const to = Math.min(text.length, match.index + match[0].length + CONTEXT_CHARS);
  return text.slice(from, to).replace(/\s+/g, " ");
}

/**
 * The name rails: addresses and marked names are admitted directly; every other candidate, heaviest
 * first, is classified by the model in its context. A failed call loses that candidate and makes the
 * pass incomplete. With no model (`complete` null) the candidates are lost as if each call had failed,
 * without looking up their contexts.
 */
export async function runNameRails(text: string | null | undefined, complete: CompleteFn | null): Promise<RailsResult> {
  const t = text ?? "";
  const { auto, candidates } = gatherRailCandidates(t);
  if (complete === null) return { entries: auto, rejects: [], complete: candidates.length === 0 };
  const classified: FoundEntry[] = [];
  const rejects: RejectedTerm[] = [];
  let failed = 0;
  for (const candidate of candidates) {
    const settled = await classifyTerm(complete, railContext(t, candidate.span), candidate.span);
    if (settled === null) {
      failed += 1;
    } else if ("cls" in settled) {
      classified.push({ span: candidate.span, cls: settled.cls, src: "rail:classify" });
    } else {
      rejects.push({ span: candidate.span, verdict: settled.verdict });
    }
  }
  return { entries: [...auto, ...classified], rejects, complete: failed === 0 };
}
