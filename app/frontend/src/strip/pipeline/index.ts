export {
  STRIP_PHASES,
  errorMessage,
  type PageToWorker,
  type StripPhase,
  type WorkerToPage,
} from "./protocol";
export { stripDocument, type PhaseListener, type StripResult } from "./stripDocument";
export { SUSPICION_ESTIMATE, createStripWorkerHandler, estimateCalls, type WorkerOutlet } from "./workerHandler";
export {
  BUILDING_TABLE_TEXT,
  PASS_LABELS,
  progressPercent,
  progressText,
  timeLeftText,
  type ProgressState,
} from "./progress";
export {
  createModuleStripWorker,
  runStripWorker,
  type ProgressListener,
  type StripWorkerFactory,
  type StripWorkerHandle,
} from "./runStripWorker";
