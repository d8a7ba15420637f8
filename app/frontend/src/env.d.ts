/** Injected at build time from the shared model-pin setting. */
declare const __MODEL_PIN__: string;
