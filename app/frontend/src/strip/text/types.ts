/** A fixed pattern rule: every match of `pattern` (compiled with `flags`) becomes `tag`. */
export interface PatternRule {
  readonly pattern: RegExp;
  readonly flags: string;
  readonly tag: string;
}

/** The part of an entity that substitution reads: the literal span, its tag, class and source. */
export interface SubstitutionEntry {
  span: string;
  tag: string;
  cls: string;
  src: string;
  /** Lower-case occurrences are hidden too, even when the span is an ordinary word. */
  caseFree?: boolean | null;
}

/** The fields of an entity record (review row) that masking and the checks read. */
export interface MaskRow {
  text: string;
  tag: string;
  cls?: string | null;
  src?: string | null;
  dead?: boolean | null;
  /** Lower-case occurrences are hidden too, even when the text is an ordinary word. */
  caseFree?: boolean | null;
}

/** One masked stretch of the input text: [s, e) in UTF-16 code units, replaced by `tag`. */
export interface MaskInterval {
  s: number;
  e: number;
  tag: string;
}

/** Text arguments may arrive missing from loosely typed callers; they count as empty. */
export type MaybeText = string | null | undefined;
