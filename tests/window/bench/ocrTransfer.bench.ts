// What sending a scanned page to the host costs in the real window, beside reading it: a page drawn at
// 300 dpi in gray (PNG) goes as base64 text through the bridge. The transfer is timed alone with a copy
// the host refuses right after decoding it (its first byte spoiled), then one real reading of the page.
// Prints figures, asserts nothing.
import { it } from "vitest";
import { encodeGrayPng } from "../../../app/frontend/src/shell/ocr/grayPng.ts";
import { makePdf, textPage } from "../../fixtures/pdf/pdfFixtures.ts";
import { rasterise } from "../../fixtures/pdf/scanFixtures.ts";
import { median } from "../../fixtures/pdf/readTiming.ts";
import { perTestWindows } from "../harness.ts";

const ROUNDS = 10;
const current = perTestWindows();

it("prints the bridge transfer of a page image beside its OCR", async () => {
  const lines = Array.from({ length: 40 }, (_, i) => `Clause ${i + 1}. Margaret Hollis pays Quillon Freight Limited on the first day of each month.`);
  const [page] = rasterise(await makePdf({ pages: [textPage(lines)] }), 300);
  const png = await encodeGrayPng(page!.width, page!.height, page!.gray, 300);
  const w = await current.open();
  const result = await w.session.executeAsync<{ times: number[]; ocrMs: number; native: boolean; words: number }>(
    `const [b64, rounds, done] = arguments;
     (async () => {
       const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
       const handler = window.webkit.messageHandlers.velmora;
       const native = typeof bytes.toBase64 === "function";
       const encode = (u) => {
         if (native) return u.toBase64();
         let s = "";
         for (let i = 0; i < u.length; i += 0x8000) s += String.fromCharCode(...u.subarray(i, i + 0x8000));
         return btoa(s);
       };
       const spoiled = bytes.slice();
       spoiled[0] = 0;
       const times = [];
       for (let r = 0; r < rounds; r++) {
         const t0 = performance.now();
         await handler.postMessage({ cmd: "ocr_page", args: { image: encode(spoiled) } });
         times.push(performance.now() - t0);
       }
       const t0 = performance.now();
       const reply = JSON.parse(await handler.postMessage({ cmd: "ocr_page", args: { image: encode(bytes) } }));
       done({ times, ocrMs: performance.now() - t0, native, words: reply.ok ? reply.value.words.length : -1 });
     })();`,
    [Buffer.from(png).toString("base64"), ROUNDS],
  );
  const transfer = median(result.times);
  console.log(`\nOne page at 300 dpi, gray PNG of ${(png.length / 1024).toFixed(0)} KB (${page!.width} × ${page!.height})`);
  console.log(`  base64 + bridge round trip, median of ${ROUNDS}   ${transfer.toFixed(1)} ms   (engine's own base64 encoder: ${result.native ? "yes" : "no"})`);
  console.log(`  OCR of the page through the same path       ${result.ocrMs.toFixed(0)} ms   (${result.words} words)`);
  console.log(`  transfer share of the page's reading        ${((100 * transfer) / result.ocrMs).toFixed(1)} %`);
});
