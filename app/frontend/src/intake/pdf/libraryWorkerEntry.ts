// The PDF library's worker script: its own decoders iterate decompression streams with `for await`,
// so the worker's realm gets stream async iteration first where the engine lacks it.
import "./streamAsyncIterationInstalled";
import "pdfjs-dist/build/pdf.worker.mjs";
