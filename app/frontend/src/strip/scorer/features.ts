/** One betrayal of a leftover identifier: a name, a weight and a test on a word and the text before it. */
export interface SuspicionFeature {
  name: string;
  weight: number;
  test: (word: string, before: string) => boolean;
}

const CORP_SUFFIX = /(?:^|\s)(?:corp|inc|llc|llp|ltd|plc|gmbh|pte|bhd|sdn|co)\.?$/i;
const NAME_PARTICLE = /(?:^(?:Mc|O')|(?:berg|stein|owitz|escu|opoulos|ssen)$)/;
const DIGIT_HYBRID = /^[A-Za-z]{2,10}-\d{2,6}$|^[A-Z]{2}\d{4,8}(?:-\d{1,4})*$/;
const FILE_ISH = /^[a-z0-9_-]{4,40}\.(?:htm|html|pdf|docx?|xlsx?)$/i;
const AFTER_HONORIFIC = /(?:Mr|Ms|Mrs|Dr|Prof|Sir|Dame|Mdm)\.?\s*$/;
const AFTER_TITLE_OF = /(?:CEO|CFO|CTO|COO|President|Chairman|Director|founder)\s+of\s*$/i;
const AFTER_TAG = /\[(?:Person|Company|Brand|Address|Email|Phone|Id)\d+\]\s*$/;
const CAMEL_RESIDUE = /^[a-z]+[A-Z][A-Za-z]+$/;
const CAPITAL_START = /^[A-Z]/;

/** The eight features, in the order their names are reported. */
export const SUSPICION_FEATURES: readonly SuspicionFeature[] = Object.freeze([
  { name: "corp-suffix", weight: 2, test: (w: string) => CORP_SUFFIX.test(w) },
  { name: "name-particle", weight: 1, test: (w: string) => NAME_PARTICLE.test(w) },
  { name: "digit-hybrid", weight: 2, test: (w: string) => DIGIT_HYBRID.test(w) },
  { name: "file-ish", weight: 2, test: (w: string) => FILE_ISH.test(w) },
  {
    name: "honorific-adjacent",
    weight: 2,
    test: (w: string, before: string) => CAPITAL_START.test(w) && AFTER_HONORIFIC.test(before),
  },
  {
    name: "title-of-adjacent",
    weight: 1,
    test: (w: string, before: string) => CAPITAL_START.test(w) && AFTER_TITLE_OF.test(before),
  },
  {
    name: "mask-adjacent-cap",
    weight: 1,
    test: (w: string, before: string) => CAPITAL_START.test(w) && AFTER_TAG.test(before),
  },
  { name: "camel-residue", weight: 1, test: (w: string) => CAMEL_RESIDUE.test(w) },
]);
