import type * as PdfJs from "pdfjs-dist";
import { installStreamAsyncIteration } from "./streamAsyncIteration";
import libraryWorkerUrl from "./libraryWorkerEntry.ts?worker&url";

/** The PDF library module as the walker uses it. */
export type PdfLibrary = typeof PdfJs;

/**
 * Where the walker gets the PDF library and the files it loads at run time.
 * Nothing is ever fetched from outside these locations.
 */
export interface PdfSetup {
  /** Loads the library module (the browser build in the page, the legacy build in node). */
  load: () => Promise<PdfLibrary>;
  /** Address of the library's worker script. */
  workerSrc: string;
  /** Folder of the packed binary CMap files, ending in "/". */
  cMapUrl: string;
  /** Folder of the standard font data, ending in "/". */
  standardFontDataUrl: string;
  /**
   * The library's parser fetches the CMaps and font data itself. Needed in a worker: the library's
   * own fetching on the other side resolves addresses against a page document, which a worker lacks.
   */
  parserFetches?: boolean;
}

/**
 * The page's own assets: the library's data files under `base` (by default "/pdfjs/") and its worker
 * bundled with the interface. Every realm the library runs in gets stream async iteration where the
 * engine lacks it: the realm that loads it here (the page, or the walk worker), and the library's own
 * worker through its entry script.
 */
export function pagePdfSetup(base = "/pdfjs/"): PdfSetup {
  return {
    load: async () => {
      installStreamAsyncIteration();
      return import("pdfjs-dist");
    },
    workerSrc: libraryWorkerUrl,
    cMapUrl: `${base}cmaps/`,
    standardFontDataUrl: `${base}standard_fonts/`,
  };
}

/**
 * The installed pdfjs-dist package itself, for node tests and benchmarks.
 * `packageUrl` is the package directory as a file URL ending in "/"; node 20 needs the legacy build.
 */
export function packagePdfSetup(packageUrl: string): PdfSetup {
  const dir = packageUrl.endsWith("/") ? packageUrl : `${packageUrl}/`;
  // Read with node's file system, which takes paths, not file URLs.
  const path = decodeURIComponent(new URL(dir).pathname).replace(/^\/([A-Za-z]:)/, "$1");
  return {
    load: () => import(/* @vite-ignore */ `${dir}legacy/build/pdf.mjs`) as Promise<PdfLibrary>,
    workerSrc: `${dir}legacy/build/pdf.worker.min.mjs`,
    cMapUrl: `${path}cmaps/`,
    standardFontDataUrl: `${path}standard_fonts/`,
  };
}

/** The page's assets as a worker reaches them: full addresses, fetched by the parser. */
export function workerPdfSetup(base = "/pdfjs/"): PdfSetup {
  const folder = new URL(base, self.location.href).href;
  return { ...pagePdfSetup(folder), parserFetches: true };
}

let current: PdfSetup = pagePdfSetup();

/** The setup `walkPdf` uses when it is given none. */
export function defaultPdfSetup(): PdfSetup {
  return current;
}

/** Replaces the default setup, so callers of `walkPdf(bytes)` in node tests reach the package's files. */
export function setDefaultPdfSetup(setup: PdfSetup): void {
  current = setup;
}
