export type {
  Chunk,
  CompleteFn,
  CompleteOptions,
  FoundEntry,
  ListedSpan,
  PassResult,
  SweepOptions,
  VerifyKind,
  VerifyResult,
} from "./types";
export { RESIDUE_CHUNK_CHARS, RESIDUE_OVERLAP, SPAN_CHUNK_CHARS, SPAN_OVERLAP, chunkText } from "./chunkText";
export {
  RESIDUE_MAX_TOKENS,
  RESIDUE_PROMPT,
  SPAN_MAX_TOKENS,
  SPAN_PROMPT,
  residueUserMessage,
  spanUserMessage,
} from "./prompts";
export { isJsonAnswer, parseResidueLines, parseSpanLines } from "./parseLines";
export { verifySpan } from "./verifySpan";
export { runResidueSweep, runWideSweep } from "./runSweeps";
