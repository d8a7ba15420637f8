/** What a completion call may carry besides its two texts. */
export interface CompleteOptions {
  maxTokens?: number;
  grammar?: string;
}

/**
 * One model call: system prompt, user message and options in, the answer text out. It fails (rejects)
 * when the call fails; the passes fold such a failure into their `complete` flag.
 */
export type CompleteFn = (system: string, user: string, opts: CompleteOptions) => Promise<string>;

/** The unit every finder of the strip worker yields. */
export interface FoundEntry {
  span: string;
  cls: string;
  src: string;
}

/** A stretch of a text: [start, end) in UTF-16 code units, with the slice between them. */
export interface Chunk {
  start: number;
  end: number;
  text: string;
}

/** One listed line of a model answer. */
export interface ListedSpan {
  cls: string;
  span: string;
}

export type VerifyKind = "verbatim" | "trimmed" | "ws-normalized" | "folded" | "failed";

export interface VerifyResult {
  ok: boolean;
  kind: VerifyKind;
  span: string;
}

/** What a model pass yields: its entries in order of first finding, and whether every call succeeded. */
export interface PassResult {
  entries: FoundEntry[];
  complete: boolean;
}

/** Chunking of a sweep. */
export interface SweepOptions {
  chunkChars?: number;
  overlap?: number;
}
