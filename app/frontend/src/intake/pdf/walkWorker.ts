// Walks PDFs with the whole PDF library inside this one worker. The library's parser runs in this
// same thread instead of a worker of its own, so a page's text items never cross threads, and the
// page's thread stays free while a long document is read.
import * as libraryParser from "pdfjs-dist/build/pdf.worker.mjs";
import { isWalkMessage, walkFailure, type WalkReply, type WalkRequest } from "./walkMessages";
import { walkPdf } from "./walkPdf";
import { workerPdfSetup } from "./pdfSetup";

// The library runs its parser in the calling thread when it finds it here.
(globalThis as { pdfjsWorker?: unknown }).pdfjsWorker = libraryParser;
const setup = workerPdfSetup();

self.addEventListener("message", (event: MessageEvent<unknown>) => {
  // The parser module also listens on this port, for messages of its own shape.
  if (!isWalkMessage<WalkRequest>(event.data)) return;
  const { walk, bytes } = event.data;
  // The bytes arrived as this thread's own copy, so the library may have them.
  const onPage = (page: number, pages: number) => self.postMessage({ walk, page, pages } satisfies WalkReply);
  walkPdf(bytes, setup, undefined, { handOver: true, onPage }).then(
    (result) => self.postMessage({ walk, result } satisfies WalkReply),
    (error: unknown) => self.postMessage({ walk, failure: walkFailure(error) } satisfies WalkReply),
  );
});
