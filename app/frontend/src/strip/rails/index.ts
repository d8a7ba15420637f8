export { ABBREVIATIONS, KNOWN_ACRONYMS, NAME_CONNECTORS, SENTENCE_WORDS } from "./wordSets";
export { findDefinedTerms } from "./definedTerms";
export { findStreetAddresses } from "./streetAddresses";
export { findMarkedNames } from "./markedNames";
export { findCapitalisedRuns, splitFinalPeriod, type RunToken } from "./capitalisedRuns";
export { gatherRailCandidates, type RailCandidate, type RailGathering } from "./railCandidates";
export {
  CLASSIFY_GRAMMAR,
  CLASSIFY_MAX_TOKENS,
  CLASSIFY_SYSTEM,
  classifyTerm,
  classifyUserMessage,
  settleAnswer,
  type Settlement,
} from "./classify";
export { railContext, runNameRails, type RailsResult } from "./runNameRails";
