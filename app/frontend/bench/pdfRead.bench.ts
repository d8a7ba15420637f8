// Time to walk a generated 200-page PDF, beside poppler's pdftotext on the same file.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { nodePdfSetup } from "../../../tests/fixtures/pdf/nodePdfSetup";
import { makePdf, pdfFixtures, textPage } from "../../../tests/fixtures/pdf/pdfFixtures";
import { walkPdf } from "../src/intake/pdf/walkPdf";

const PAGES = 200;
const LINES_PER_PAGE = 40;
const ROUNDS = 3;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

it(`walks a ${PAGES}-page PDF`, async () => {
  const pages = Array.from({ length: PAGES }, (_, p) =>
    textPage(Array.from({ length: LINES_PER_PAGE }, (_, l) => `Page ${p + 1} line ${l + 1}: Margaret Tan signed the lease at 12 Orchard Road.`)),
  );
  const bytes = await makePdf({ pages });
  const setup = nodePdfSetup();
  await walkPdf(await pdfFixtures.text(), setup); // loads the library once, outside the timing

  const walkTimes: number[] = [];
  let words = 0;
  for (let round = 0; round < ROUNDS; round += 1) {
    const start = performance.now();
    const walk = await walkPdf(bytes, setup);
    walkTimes.push(performance.now() - start);
    words = walk.pages.reduce((sum, page) => sum + page.words, 0);
  }

  const folder = mkdtempSync(join(tmpdir(), "pdf-read-bench-"));
  const file = join(folder, "pages.pdf");
  writeFileSync(file, bytes);
  const popplerTimes: number[] = [];
  let popplerStatus: string | null = null;
  for (let round = 0; round < ROUNDS; round += 1) {
    const start = performance.now();
    const result = spawnSync("pdftotext", ["-q", file, "-"], { maxBuffer: 64 * 1024 * 1024 });
    popplerTimes.push(performance.now() - start);
    if (result.error || result.status !== 0) popplerStatus = result.error?.message ?? `exit ${result.status}`;
  }
  rmSync(folder, { recursive: true, force: true });

  const walkMs = median(walkTimes);
  console.log(`walkPdf: ${PAGES} pages, ${words} words, ${(bytes.length / 1024).toFixed(0)} KB — median ${walkMs.toFixed(0)} ms (${(walkMs / PAGES).toFixed(2)} ms/page)`);
  if (popplerStatus !== null) {
    console.log(`pdftotext: unavailable (${popplerStatus})`);
  } else {
    const popplerMs = median(popplerTimes);
    console.log(`pdftotext: median ${popplerMs.toFixed(0)} ms — walkPdf/pdftotext ratio ${(walkMs / popplerMs).toFixed(1)}×`);
  }
});
