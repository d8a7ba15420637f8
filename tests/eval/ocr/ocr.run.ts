// OCR on generated scans: our own text PDFs rasterised at 300 dpi, tilted 1° and speckled, packed as
// image-only PDFs, then drawn again at 300 dpi in gray as the app draws a scanned page. Prints word
// recall against the source, the share of pages on which every name survives, and the time of the
// host's OCR path beside the `tesseract` program on the same page images. Figures only, no verdict.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { encodeGrayPng } from "../../../app/frontend/src/shell/ocr/grayPng";
import { ocrText } from "../../../app/frontend/src/intake/ocr/ocrPage";
import type { OcrResult } from "../../../app/frontend/src/intake/ocr/ocrTypes";
import { degrade, packScanPdf, rasterise } from "../../fixtures/pdf/scanFixtures";
import { corpusPdf, scanCorpus } from "./scanCorpus";

const PAGES = Number(process.env.VELMO_OCR_PAGES ?? 10);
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

const squeeze = (text: string) => text.replace(/\s+/g, " ");

function seconds(run: () => void): number {
  const start = performance.now();
  run();
  return (performance.now() - start) / 1000;
}

it("prints OCR accuracy and speed on generated scans", async () => {
  const corpus = scanCorpus(PAGES);
  const dir = mkdtempSync(join(tmpdir(), "velmo-ocr-eval-"));
  try {
    // Scanned: rasterised, tilted, speckled, packed image-only.
    const scanned = rasterise(await corpusPdf(corpus), 300).map((p, i) => degrade(p, { skewDegrees: 1, noise: 0.002, seed: i + 1 }));
    const scanPdf = await packScanPdf(scanned, 300);
    // Drawn again as the app draws a scanned page: 300 dpi, one gray channel, PNG.
    const drawn = rasterise(scanPdf, 300);
    const files: string[] = [];
    for (const [i, page] of drawn.entries()) {
      const file = join(dir, `page-${String(i + 1).padStart(2, "0")}.png`);
      writeFileSync(file, await encodeGrayPng(page.width, page.height, page.gray, 300));
      files.push(file);
    }

    // The machine may be busy with other work: each reader runs twice, interleaved, and its best
    // time counts.
    let hostOut = "";
    let cliText = "";
    writeFileSync(join(dir, "list.txt"), files.join("\n") + "\n");
    const readHost = () => (hostOut = execFileSync(reader, files, { encoding: "utf8", maxBuffer: 1 << 28 }));
    const readCli = () =>
      (cliText = execFileSync("tesseract", [join(dir, "list.txt"), "stdout"], {
        encoding: "utf8",
        stdio: ["ignore", "pipe", "ignore"],
        maxBuffer: 1 << 28,
      }));
    const hostTimes: number[] = [];
    const cliTimes: number[] = [];
    for (let round = 0; round < 2; round++) {
      hostTimes.push(seconds(readHost));
      cliTimes.push(seconds(readCli));
    }
    const hostSeconds = Math.min(...hostTimes);
    const cliSeconds = Math.min(...cliTimes);
    const host = JSON.parse(hostOut) as { ms: number; pages: Array<{ ok: boolean; value?: OcrResult; error?: string }> };

    let found = 0;
    let total = 0;
    let pagesWithAllNames = 0;
    const missing: string[] = [];
    const confidences: number[] = [];
    host.pages.forEach((reply, i) => {
      const source = corpus[i]!;
      const text = reply.ok && reply.value ? ocrText(reply.value.words) : "";
      if (reply.value) confidences.push(reply.value.meanConfidence);
      const r = recall(source.lines.join("\n"), text);
      found += r.found;
      total += r.total;
      const absent = source.names.filter((name) => !squeeze(text).includes(name));
      if (absent.length === 0) pagesWithAllNames += 1;
      else missing.push(`page ${i + 1}: ${absent.join(", ")}`);
    });
    const cli = recall(corpus.map((p) => p.lines.join("\n")).join("\n"), cliText);

    const pct = (a: number, b: number) => `${((100 * a) / b).toFixed(2)} %`;
    console.log(`\nOCR of ${PAGES} generated scan pages (300 dpi, 1° skew, 0.2 % speckle), ${total} source words`);
    console.log(`  word recall (host OCR)           ${pct(found, total)}   (target ≥ 98 %)`);
    console.log(`  word recall (tesseract program)  ${pct(cli.found, cli.total)}`);
    console.log(`  pages with every name present    ${pagesWithAllNames} of ${PAGES} = ${pct(pagesWithAllNames, PAGES)}   (target ≥ 95 %)`);
    console.log(`  mean page confidence             ${confidences.map((c) => c.toFixed(1)).join(" ")}`);
    if (missing.length) console.log(`  names missed: ${missing.join("; ")}`);
    console.log(`\n  time for ${PAGES} pages, engine set-up included, best of two runs each`);
    console.log(`    host OCR path (ocr_pages)      ${hostSeconds.toFixed(2)} s   (runs: ${hostTimes.map((t) => t.toFixed(2)).join(", ")} s)`);
    console.log(`    tesseract program              ${cliSeconds.toFixed(2)} s   (runs: ${cliTimes.map((t) => t.toFixed(2)).join(", ")} s)`);
    console.log(`    ratio host / program           ${(hostSeconds / cliSeconds).toFixed(2)}×   (target ≤ 1.2×)`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
