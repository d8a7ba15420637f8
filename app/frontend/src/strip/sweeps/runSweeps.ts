import { cleanSpan, isTagLike } from "../text";
import {
  RESIDUE_CHUNK_CHARS,
  RESIDUE_OVERLAP,
  SPAN_CHUNK_CHARS,
  SPAN_OVERLAP,
  chunkText,
} from "./chunkText";
import { isJsonAnswer, parseResidueLines, parseSpanLines } from "./parseLines";
import {
  RESIDUE_MAX_TOKENS,
  RESIDUE_PROMPT,
  SPAN_MAX_TOKENS,
  SPAN_PROMPT,
  residueUserMessage,
  spanUserMessage,
} from "./prompts";
import type { CompleteFn, FoundEntry, ListedSpan, PassResult, SweepOptions } from "./types";
import { verifySpan } from "./verifySpan";

interface SweepPlan {
  chunkChars: number;
  overlap: number;
  system: string;
  userMessage: (chunk: string) => string;
  maxTokens: number;
  parse: (answer: string) => ListedSpan[];
  src: string;
  dropTagLike: boolean;
}

async function runSweep(text: string | null | undefined, complete: CompleteFn, plan: SweepPlan): Promise<PassResult> {
  const entries: FoundEntry[] = [];
  const seen = new Set<string>();
  let failed = 0;
  for (const chunk of chunkText(text ?? "", plan.chunkChars, plan.overlap)) {
    let answer: string;
    try {
      answer = await complete(plan.system, plan.userMessage(chunk.text), { maxTokens: plan.maxTokens });
    } catch {
      // A failed call loses this chunk only; the pass goes on and reports itself incomplete.
      failed += 1;
      continue;
    }
    const text = typeof answer === "string" ? answer : String(answer ?? "");
    // An answer in JSON is no clean "nothing found": the lines asked for were not given, so the chunk
    // counts as not read.
    if (isJsonAnswer(text)) failed += 1;
    for (const pair of plan.parse(text)) {
      const verified = verifySpan(pair.span, chunk.text);
      if (!verified.ok) continue;
      const span = cleanSpan(verified.span);
      if (span.length < 2) continue;
      if (plan.dropTagLike && isTagLike(span)) continue;
      const key = span.toLowerCase();
      if (seen.has(key)) continue;
      seen.add(key);
      entries.push({ span, cls: pair.cls, src: plan.src });
    }
  }
  return { entries, complete: failed === 0 };
}

/** Asks the model, chunk by chunk, for every identifying span of the document, keeping what the chunk holds. */
export function runWideSweep(text: string | null | undefined, complete: CompleteFn, options: SweepOptions = {}): Promise<PassResult> {
  return runSweep(text, complete, {
    chunkChars: options.chunkChars ?? SPAN_CHUNK_CHARS,
    overlap: options.overlap ?? SPAN_OVERLAP,
    system: SPAN_PROMPT,
    userMessage: spanUserMessage,
    maxTokens: SPAN_MAX_TOKENS,
    parse: parseSpanLines,
    src: "span",
    dropTagLike: false,
  });
}

/** Asks the model what identifying strings the masked copy still holds; tags it lists are ignored. */
export function runResidueSweep(maskedText: string | null | undefined, complete: CompleteFn, options: SweepOptions = {}): Promise<PassResult> {
  return runSweep(maskedText, complete, {
    chunkChars: options.chunkChars ?? RESIDUE_CHUNK_CHARS,
    overlap: options.overlap ?? RESIDUE_OVERLAP,
    system: RESIDUE_PROMPT,
    userMessage: residueUserMessage,
    maxTokens: RESIDUE_MAX_TOKENS,
    parse: parseResidueLines,
    src: "engineB:residue",
    dropTagLike: true,
  });
}
