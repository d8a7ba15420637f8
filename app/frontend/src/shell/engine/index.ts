export { INSIDE_HOST, invokeHost, settleReply } from "./hostBridge";
export { checkModel, completeLocal, getEngineLocations, getEngineStatus, startEngine } from "./hostCommands";
export { completeDirect, probeEngineDirect, type CompletionOptions } from "./directEngine";
export { engineStatusOf, ensureEngine, normaliseStartError, resetEngineAttempt, type EngineAttemptDeps } from "./engineAttempt";
export { runEngineCheck, type EngineCheckDeps } from "./engineCheck";
export { engineWording, type EngineWording, type Tone } from "./engineWording";
export { liveEngineDeps } from "./liveEngine";
export * from "./engineTypes";
