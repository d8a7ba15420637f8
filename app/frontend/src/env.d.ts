/** Injected at build time from the shared model-pin setting. */
declare const __MODEL_PIN__: string;
/** The web runtime of the host platform the interface is built for: "webkitgtk" or "webview2". */
declare const __WINDOW_RUNTIME__: string;

/** The PDF library's parser, loaded where it runs in the calling thread. */
declare module "pdfjs-dist/build/pdf.worker.mjs" {
  export const WorkerMessageHandler: unknown;
}
