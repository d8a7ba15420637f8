export type {
  Category,
  ChosenCategory,
  CompleteBy,
  EntityClass,
  EntityRecord,
  Provenance,
  RejectedTerm,
  ReviewRows,
  RowStatus,
  StripDone,
  SuspectRecord,
  TableEntry,
  TaggableEntry,
  TermRisk,
} from "./types";
export { CATEGORY_CLASS, CLASS_CATEGORY, HAND_TAG_LABELS, categoryOfClass, isChosenCategory } from "./categories";
export { assignTags } from "./assignTags";
export { NAME_PART_SOURCE, spreadNames } from "./spreadNames";
export { countOccurrences, countTermMatches, countWholeWords } from "./counting";
export { MAX_SUSPECTS, RULE_GUESS_PREFIX, isRuleGuess, toReviewRows } from "./toReviewRows";
export { ENTITY_GROUPS, UNCATEGORISED_GROUP, groupEntities, type EntityGroups } from "./groupEntities";
export {
  addByHand,
  changeCategory,
  confirmRow,
  foldRow,
  foldTargets,
  ignoreAllBoilerplate,
  leaveVisible,
  pendingBoilerplateKeys,
  removeRow,
  restoreRow,
  retagRow,
  setCaseFree,
  trimSelection,
  sharesTag,
  undoIgnoreAllBoilerplate,
  unfoldRow,
  type AddOutcome,
  type AddResult,
} from "./rowOperations";
export {
  PROTECTED_TERMS_KEY,
  PROTECTED_TERM_MAX,
  PROTECTED_TERM_MIN,
  loadProtectedTerms,
  normaliseProtectedTerms,
  protectedTermRisk,
  saveProtectedTerms,
  validateProtectedTerm,
  type TermStorage,
} from "./protectedTerms";
export { applyProtectedTerms, protectedRows } from "./protectedRows";
export { SAMPLE_TEXT, makeSampleDocument, type SampleRecord } from "./sampleDocument";
export { markOcrUnsure, type TextStretch } from "./markOcrUnsure";
