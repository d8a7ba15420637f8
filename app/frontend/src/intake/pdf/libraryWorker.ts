import type { PdfLibrary } from "./pdfSetup";

type LibraryWorker = InstanceType<PdfLibrary["PDFWorker"]>;

const workers = new WeakMap<PdfLibrary, Map<string, LibraryWorker>>();

/**
 * The library's worker for this worker script, started on first use and kept for later walks: starting
 * a worker loads and compiles the whole parser, which would otherwise be paid again for every file.
 * Each walk still opens and destroys its own document in it.
 */
export function libraryWorker(library: PdfLibrary, workerSrc: string): LibraryWorker {
  let bySource = workers.get(library);
  if (!bySource) {
    bySource = new Map();
    workers.set(library, bySource);
  }
  let worker = bySource.get(workerSrc);
  if (!worker || worker.destroyed) {
    library.GlobalWorkerOptions.workerSrc = workerSrc;
    const started = new library.PDFWorker({ verbosity: library.VerbosityLevel.ERRORS });
    bySource.set(workerSrc, started);
    // A worker that fails to start is forgotten, so the next walk tries a fresh one; the walk that
    // asked for it fails through its own document task.
    started.promise.catch(() => {
      if (bySource.get(workerSrc) === started) bySource.delete(workerSrc);
    });
    worker = started;
  }
  return worker;
}
