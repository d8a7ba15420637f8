// Peak memory of reading one Word document whose main part is large, for the memory benchmarks.
// Each benchmark file measures one document: the process's high-water mark only ever rises.
import { documentXml, repeatedPartDocument, wordDocument, p, r } from "../../../tests/fixtures/docx/wordParts";
import { loadavg } from "node:os";
import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { readDocument } from "../src/intake/readDocument";

// A collection on demand, to weigh what the finished record keeps once the garbage is gone.
setFlagsFromString("--expose-gc");
const collectGarbage = runInNewContext("gc") as () => void;
function liveHeap(): number {
  collectGarbage();
  collectGarbage();
  return process.memoryUsage().heapUsed;
}

const MiB = 1024 * 1024;

const PARAGRAPH =
  '<w:p><w:pPr><w:pStyle w:val="Body"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Harwood &amp; Lane LLP </w:t></w:r>' +
  '<w:r><w:t xml:space="preserve">shall pay Margaret Okafor at 12 Kingsway, London, within ten business days.</w:t></w:r></w:p>';

// The same words with a run for every few letters and nothing else in the markup, as documents
// converted from other formats are written: the most items a part of a given size can hold.
const TINY_RUNS = `<w:p>${[...PARAGRAPH.matchAll(/<w:t[^>]*>([^<]*)</g)]
  .map((match) => match[1].replaceAll("&amp;", "&"))
  .join("")
  .match(/.{1,3}/g)!
  .map((piece) => `<w:r><w:t>${piece.replaceAll("&", "&amp;")}</w:t></w:r>`)
  .join("")}</w:p>`;

/** The main parts measured: business prose in styled runs, the same in tiny runs, bare text elements, nothing but spaces, or nearly nothing but layout. */
export const LARGE_PARTS = {
  prose: (mebibytes: number) => ({ chunk: PARAGRAPH.repeat(Math.floor(MiB / PARAGRAPH.length)), mebibytes }),
  tinyRuns: (mebibytes: number) => ({ chunk: TINY_RUNS.repeat(Math.floor(MiB / TINY_RUNS.length)), mebibytes }),
  spaces: (mebibytes: number) => ({ chunk: " ".repeat(MiB), mebibytes }),
  // Bare text elements of two letters, no runs or paragraphs: the most pieces of text a part of its
  // size can hold, each read as text.
  bareText: (mebibytes: number) => ({ chunk: "<w:t>ab</w:t>".repeat(Math.floor(MiB / 13)), mebibytes }),
  // Empty paragraphs and tabs, the layout of one word at the end of each mebibyte.
  layout: (mebibytes: number) => ({ chunk: "<w:p/><w:tab/>".repeat(Math.floor(MiB / 14) - 3) + p(r("x")), mebibytes }),
};

function highWater(): number {
  return process.resourceUsage().maxRSS * 1024;
}

/** Reads the document once and prints how far the process's peak memory rose, against the part's size. */
export async function measureLargePart(label: string, { chunk, mebibytes }: { chunk: string; mebibytes: number }): Promise<void> {
  const [head, tail] = documentXml("\u0000").split("\u0000");
  const bytes = repeatedPartDocument(head, chunk, mebibytes, tail);
  const bytesOf = (text: string) => new TextEncoder().encode(text).byteLength;
  const partSize = bytesOf(head) + bytesOf(chunk) * mebibytes + bytesOf(tail);
  const asFile = (data: Uint8Array) => ({ name: "large.docx", size: data.byteLength, arrayBuffer: async () => data.slice().buffer });
  // Loads the intake code once, outside the measurement.
  await readDocument(asFile(wordDocument(p(r("warm up")))));
  const liveBefore = liveHeap();
  const before = highWater();
  const start = performance.now();
  const record = await readDocument(asFile(bytes));
  const ms = performance.now() - start;
  const rise = highWater() - before;
  const kept = liveHeap() - liveBefore;
  const outcome = record.state === "ready" ? `${record.words} words` : `${record.state}: ${record.reason}`;
  console.log(
    `${label}: ${(bytes.byteLength / 1024).toFixed(0)} KB file, main part ${(partSize / MiB).toFixed(0)} MiB inflated — ` +
      `peak memory rose ${(rise / MiB).toFixed(0)} MiB (${(rise / partSize).toFixed(1)}× the part) in ${(ms / 1000).toFixed(1)} s; ` +
      `the record keeps ${(kept / MiB).toFixed(0)} MiB — ${outcome} (load average ${loadavg()[0].toFixed(1)})`,
  );
}
