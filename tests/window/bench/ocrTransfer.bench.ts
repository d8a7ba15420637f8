// How a scanned page travels to the host in the real window, two ways, beside reading it: raw bytes
// posted to the app's own scheme under a path the host issues (the product's way), and base64 text
// through the bridge's message handler (the way pages went before; the host no longer reads pages
// sent so, so the text is carried and parsed whole and then refused as an unknown command, which
// leaves out only decoding it). The post is timed with a copy the host refuses at once (its first
// byte spoiled), then the page is read once for real. Prints figures, asserts nothing.
import { it } from "vitest";
import { encodeGrayPng } from "../../../app/frontend/src/shell/ocr/grayPng.ts";
import { makePdf, textPage } from "../../fixtures/pdf/pdfFixtures.ts";
import { rasterise } from "../../fixtures/pdf/scanFixtures.ts";
import { median } from "../../fixtures/pdf/readTiming.ts";
import { perTestWindows } from "../harness.ts";

const ROUNDS = 12;
const current = perTestWindows();

interface Figures {
  post: number[];
  text: number[];
  textAnswer: string;
  ocrMs: number;
  words: number;
  native: boolean;
}

it("prints the transfer of a page image, posted and as text, beside its OCR", async () => {
  const lines = Array.from({ length: 40 }, (_, i) => `Clause ${i + 1}. Margaret Hollis pays Quillon Freight Limited on the first day of each month.`);
  const [page] = rasterise(await makePdf({ pages: [textPage(lines)] }), 300);
  const png = await encodeGrayPng(page!.width, page!.height, page!.gray, 300);
  const w = await current.open();
  const result = await w.session.executeAsync<Figures>(
    `const [b64, rounds, done] = arguments;
     (async () => {
       const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
       const handler = window.webkit.messageHandlers.velmora;
       const ask = async (cmd, args) => JSON.parse(await handler.postMessage({ cmd, args }));
       const native = typeof bytes.toBase64 === "function";
       const encode = (u) => {
         if (native) return u.toBase64();
         let s = "";
         for (let i = 0; i < u.length; i += 0x8000) s += String.fromCharCode(...u.subarray(i, i + 0x8000));
         return btoa(s);
       };
       const post = async (image) => {
         const issued = await ask("ocr_upload", {});
         const response = await fetch(issued.value.path, { method: "POST", body: image, cache: "no-store" });
         return JSON.parse(await response.text());
       };
       const spoiled = bytes.slice();
       spoiled[0] = 0;
       const times = { post: [], text: [] };
       let textAnswer = "";
       // Interleaved, so a busy moment of the machine falls on both.
       for (let r = 0; r < rounds; r++) {
         let t0 = performance.now();
         await post(spoiled);
         times.post.push(performance.now() - t0);
         t0 = performance.now();
         textAnswer = JSON.stringify((await ask("ocr_page_as_text", { image: encode(spoiled) })).error);
         times.text.push(performance.now() - t0);
       }
       const t0 = performance.now();
       const reply = await post(bytes);
       done({ ...times, textAnswer, ocrMs: performance.now() - t0, words: reply.ok ? reply.value.words.length : -1, native });
     })();`,
    [Buffer.from(png).toString("base64"), ROUNDS],
  );
  const post = median(result.post);
  const text = median(result.text);
  console.log(`\nOne page at 300 dpi, gray PNG of ${(png.length / 1024).toFixed(0)} KB (${page!.width} × ${page!.height}), median of ${ROUNDS}`);
  console.log(`  POST of the bytes to the app's scheme (path asked first)   ${post.toFixed(1)} ms   ← the product's path`);
  console.log(`  base64 text through the bridge                            ${text.toFixed(1)} ms   (engine's own encoder: ${result.native ? "yes" : "no"}; host answered ${result.textAnswer})`);
  console.log(`  text / POST                                               ${(text / post).toFixed(2)}×`);
  console.log(`  OCR of the page, posted                                   ${result.ocrMs.toFixed(0)} ms   (${result.words} words)`);
  console.log(`  transfer share of the page's reading                      ${((100 * post) / result.ocrMs).toFixed(1)} %`);
});
