export { SUSPICION_FEATURES, type SuspicionFeature } from "./features";
export {
  SUSPICION_MAX_CANDIDATES,
  SUSPICION_THRESHOLD,
  scoreSuspicion,
  type SuspicionCandidate,
  type SuspicionOptions,
} from "./scoreSuspicion";
export { runSuspicionScorer, type SuspicionResult, type SuspicionScorerOptions } from "./runSuspicionScorer";
export { BOILERPLATE_TERMS, markBoilerplate } from "./boilerplate";
