export type { MaskInterval, MaskRow, MaybeText, PatternRule, SubstitutionEntry } from "./types";
export { EMAIL_SOURCE, PATTERN_RULES, applyPatternRules } from "./patternRules";
export { emailMatches } from "./emailScan";
export type { EmailMatch } from "./emailScan";
export { cleanSpan, escapePattern, foldFullwidth } from "./normalise";
export { foldLigatures, foldText, originalRange, searchForm, spanForms, toOneForm, type FoldedText } from "./oneForm";
export { hasCapital, spareLowerCase } from "./caseRule";
export { SpanSearch, spanSearchFor, type SearchOptions, type SpanMatch } from "./spanSearch";
export { namePattern, namePatternSource } from "./namePattern";
export { isAdmissibleSpan } from "./admissible";
export { expandPrefixes } from "./prefixes";
export { substituteSpans } from "./substitute";
export {
  countMasked,
  maskEntries,
  maskIntervals,
  maskIntervalsReference,
  renderFromIntervals,
  renderRedacted,
} from "./mask";
export {
  ENTITY_TAG_PATTERN,
  RULE_TAGS,
  RULE_TAG_PATTERN,
  TAG_LABEL_PATTERN,
  TAG_LIKE_PATTERN,
  TAG_LIKE_WHOLE_PATTERN,
  TAG_SPLIT_PATTERN,
  collapseRepeatedTags,
  displayTag,
  isEntityTag,
  isRuleTag,
  isTagLike,
  splitTags,
  tagLabel,
} from "./tags";
export { findFragments, findSurvivors, occursIn } from "./checks";
export { COMMON_WORDS, FRAGMENT_STOP_WORDS, PREFIX_STOP_WORDS } from "./wordSets";
