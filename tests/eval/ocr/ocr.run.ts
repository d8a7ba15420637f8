// OCR on generated scans: our own text PDFs, made afresh from a seed in several faces and sizes,
// rasterised at 300 dpi, tilted 1° and speckled, packed as image-only PDFs, then drawn again at 300 dpi
// in gray as the app draws a scanned page. Prints word recall against the source and whether every
// name survives, page by page and in all, and the time of the host's OCR path beside the `tesseract`
// program on the same ten page images. Figures only, no verdict.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { encodeGrayPng } from "../../../app/frontend/src/shell/ocr/grayPng";
import { ocrText } from "../../../app/frontend/src/intake/ocr/ocrPage";
import type { OcrResult } from "../../../app/frontend/src/intake/ocr/ocrTypes";
import { degrade, packScanPdf, rasterise } from "../../fixtures/pdf/scanFixtures";
import { scanCorpus } from "./scanCorpus";

/** Pages read for accuracy; the first ten of them are also timed. */
const PAGES = Number(process.env.VELMO_OCR_PAGES ?? 30);
const TIMED = Math.min(10, PAGES);
/** A fresh corpus each run unless a seed is given; the seed is printed so a miss can be seen again. */
const SEED = Number(process.env.VELMO_OCR_SEED ?? Date.now() % 1_000_000);
const reader = process.env.VELMO_OCR_READER ?? "build/bench/host/ocr_pages";

const tokens = (text: string) =>
  text
    .split(/\s+/)
    .map((t) => t.replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, ""))
    .filter((t) => t !== "");

/** Share of the source's words found in the OCR text, each found word used once. */
function recall(source: string, read: string): { found: number; total: number } {
  const pool = new Map<string, number>();
  for (const t of tokens(read)) pool.set(t, (pool.get(t) ?? 0) + 1);
  let found = 0;
  const all = tokens(source);
  for (const t of all) {
    const n = pool.get(t) ?? 0;
    if (n > 0) {
      found += 1;
      pool.set(t, n - 1);
    }
  }
  return { found, total: all.length };
}

/** Text compared for names: runs of white space as one space, typographic apostrophes plain. */
const squeeze = (text: string) => text.replace(/\s+/g, " ").replace(/[\u2018\u2019]/g, "'");

function seconds(run: () => void): number {
  const start = performance.now();
  run();
  return (performance.now() - start) / 1000;
}

it("prints OCR accuracy and speed on generated scans", async () => {
  const { pages: corpus, pdf } = await scanCorpus(PAGES, SEED);
  const dir = mkdtempSync(join(tmpdir(), "velmo-ocr-eval-"));
  try {
    // Scanned: rasterised, tilted, speckled, packed image-only.
    const scanned = rasterise(pdf, 300).map((p, i) => degrade(p, { skewDegrees: 1, noise: 0.002, seed: SEED + i }));
    const scanPdf = await packScanPdf(scanned, 300);
    // Drawn again as the app draws a scanned page: 300 dpi, one gray channel, PNG.
    const drawn = rasterise(scanPdf, 300);
    const files: string[] = [];
    for (const [i, page] of drawn.entries()) {
      const file = join(dir, `page-${String(i + 1).padStart(3, "0")}.png`);
      writeFileSync(file, await encodeGrayPng(page.width, page.height, page.gray, 300));
      files.push(file);
    }
    const timed = files.slice(0, TIMED);

    // The machine may be busy with other work: each reader runs twice on the timed pages,
    // interleaved, and its best time counts.
    let cliText = "";
    writeFileSync(join(dir, "list.txt"), timed.join("\n") + "\n");
    const readHost = (images: string[]) => execFileSync(reader, images, { encoding: "utf8", maxBuffer: 1 << 28 });
    const readCli = () =>
      (cliText = execFileSync("tesseract", [join(dir, "list.txt"), "stdout"], {
        encoding: "utf8",
        stdio: ["ignore", "pipe", "ignore"],
        maxBuffer: 1 << 28,
      }));
    const hostTimes: number[] = [];
    const cliTimes: number[] = [];
    for (let round = 0; round < 2; round++) {
      hostTimes.push(seconds(() => readHost(timed)));
      cliTimes.push(seconds(readCli));
    }
    const hostSeconds = Math.min(...hostTimes);
    const cliSeconds = Math.min(...cliTimes);
    const host = JSON.parse(readHost(files)) as { ms: number; pages: Array<{ ok: boolean; value?: OcrResult; error?: string }> };

    const pct = (a: number, b: number) => `${((100 * a) / b).toFixed(2)} %`;
    let found = 0;
    let total = 0;
    let namesFound = 0;
    let namesTotal = 0;
    let pagesWithAllNames = 0;
    const rows: string[] = [];
    host.pages.forEach((reply, i) => {
      const source = corpus[i]!;
      const text = reply.ok && reply.value ? ocrText(reply.value.words) : "";
      const r = recall(source.lines.join("\n"), text);
      found += r.found;
      total += r.total;
      const absent = source.names.filter((name) => !squeeze(text).includes(name));
      namesFound += source.names.length - absent.length;
      namesTotal += source.names.length;
      if (absent.length === 0) pagesWithAllNames += 1;
      const confidence = reply.value ? reply.value.meanConfidence.toFixed(1) : reply.error ?? "failed";
      rows.push(
        `  ${String(i + 1).padStart(4)}  ${source.face.padEnd(18)} ${pct(r.found, r.total).padStart(8)}  ${String(confidence).padStart(5)}   ` +
          `${source.names.length - absent.length} of ${source.names.length}${absent.length ? `   missed: ${absent.join(", ")}` : ""}`,
      );
    });
    const cli = recall(corpus.slice(0, TIMED).map((p) => p.lines.join("\n")).join("\n"), cliText);
    const hostTimedText = host.pages.slice(0, TIMED).map((reply) => (reply.value ? ocrText(reply.value.words) : "")).join("\n");
    const hostTimed = recall(corpus.slice(0, TIMED).map((p) => p.lines.join("\n")).join("\n"), hostTimedText);

    console.log(`\nOCR of ${PAGES} generated scan pages (seed ${SEED}; 300 dpi, 1° skew, 0.2 % speckle), ${total} source words`);
    console.log(`  page  face               recall    conf.   names present`);
    for (const row of rows) console.log(row);
    console.log(`\n  word recall (host OCR)           ${pct(found, total)}   (target ≥ 98 %)`);
    console.log(`  names present                    ${namesFound} of ${namesTotal} = ${pct(namesFound, namesTotal)}`);
    console.log(`  pages with every name present    ${pagesWithAllNames} of ${PAGES} = ${pct(pagesWithAllNames, PAGES)}   (target ≥ 95 %)`);
    console.log(`  first ${TIMED} pages: word recall host ${pct(hostTimed.found, hostTimed.total)}, tesseract program ${pct(cli.found, cli.total)}`);
    console.log(`\n  time for the first ${TIMED} pages, engine set-up included, best of two runs each`);
    console.log(`    host OCR path (ocr_pages)      ${hostSeconds.toFixed(2)} s   (runs: ${hostTimes.map((t) => t.toFixed(2)).join(", ")} s)`);
    console.log(`    tesseract program              ${cliSeconds.toFixed(2)} s   (runs: ${cliTimes.map((t) => t.toFixed(2)).join(", ")} s)`);
    console.log(`    ratio host / program           ${(hostSeconds / cliSeconds).toFixed(2)}×   (target ≤ 1.2×)`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
