/** Injected at build time from the shared model-pin setting. */
declare const __MODEL_PIN__: string;
/** The web runtime of the host platform the interface is built for: "webkitgtk" or "webview2". */
declare const __WINDOW_RUNTIME__: string;

/** The PDF library's parser, loaded where it runs in the calling thread. */
declare module "pdfjs-dist/build/pdf.worker.mjs" {
  export const WorkerMessageHandler: unknown;
}

/** The licences of the app and of every component it ships, made at build time. */
declare module "virtual:licences" {
  export interface LicenceEntry {
    name: string;
    version: string;
    license: string;
    about: string;
    texts: { file: string; text: string }[];
  }
  const licences: { project: LicenceEntry; components: LicenceEntry[] };
  export default licences;
}
