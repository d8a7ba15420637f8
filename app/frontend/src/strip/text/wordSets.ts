/** Single words too common to stand as a span on their own (compared in lower case). */
export const COMMON_WORDS: ReadonlySet<string> = new Set(
  (
    "he she it its his her hers him they them their theirs we us our ours you your yours " +
    "i me my mine the a an and or of in on at to for with from by as is are was were be been being " +
    "this that these those other others another some any all each both into out over under more most " +
    "less not no yes but if then than such per via"
  ).split(" "),
);

/** First words that make a two-word prefix too generic to stand for its entity. */
export const PREFIX_STOP_WORDS: ReadonlySet<string> = new Set(
  "the a an of and for de la first new united".split(" "),
);

/** Words of a hidden name that say nothing about who it is when they stand alone. */
export const FRAGMENT_STOP_WORDS: ReadonlySet<string> = new Set(
  (
    "the and for ltd inc llc corp corporation company group holdings pte limited " +
    "bank road street place avenue"
  ).split(" "),
);
