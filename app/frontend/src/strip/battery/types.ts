/** One find of any finder of the strip worker: the cleaned span, its entity class and its source. */
export interface FoundEntry {
  span: string;
  cls: string;
  src: string;
}

/** Switches of one battery run. */
export interface BatteryOptions {
  /** Also look for place-and-postal-code tails left after address tags (on a masked text). */
  tagTails?: boolean;
}

/** A (start, end) stretch of the text in UTF-16 code units, end exclusive. */
export interface TextSpan {
  start: number;
  end: number;
}
