// What cutting pages into blocks costs: a 1,000-page walk in node, of single-column pages and of
// two-column pages, beside poppler's pdftotext on the same files, with the block cut's own time (the
// reading order of every page's baseline rows) and its share of the walk. Figures only.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { nodePdfSetup } from "../../../tests/fixtures/pdf/nodePdfSetup";
import { makePdf, ops, pdfFixtures, textPage } from "../../../tests/fixtures/pdf/pdfFixtures";
import { baselineRows, type PdfTextItem } from "../src/intake/pdf/assembleLines";
import { readingOrder } from "../src/intake/pdf/readingOrder";
import { openingOptions, walkPdf } from "../src/intake/pdf/walkPdf";

const PAGES = 1000;
const ROUNDS = 3;
const LINES = 40;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const line = (p: number, l: number) => `Page ${p + 1} line ${l + 1}: Margaret Tan signed the lease`;
const LAYOUTS: [string, (p: number) => string][] = [
  ["single column", (p) => textPage(Array.from({ length: LINES }, (_, l) => `${line(p, l)} at 12 Orchard Road.`))],
  [
    "two columns",
    (p) =>
      ops.text(
        [60, 320].flatMap((x, c) =>
          Array.from({ length: LINES }, (_, l) => ({ text: line(p, l + c * LINES), x, y: 740 - 16 * l, size: 10 })),
        ),
      ),
  ],
];

it(`walks ${PAGES}-page PDFs and times the block cut`, async () => {
  const setup = nodePdfSetup();
  const library = await setup.load();
  await walkPdf(await pdfFixtures.text(), setup); // loads the library once, outside the timing
  const folder = mkdtempSync(join(tmpdir(), "pdf-order-bench-"));
  try {
    for (const [label, page] of LAYOUTS) {
      const bytes = await makePdf({ pages: Array.from({ length: PAGES }, (_, p) => page(p)) });
      const walks: number[] = [];
      for (let round = 0; round < ROUNDS; round += 1) {
        const start = performance.now();
        await walkPdf(bytes, setup);
        walks.push(performance.now() - start);
      }

      // The cut alone, on every page's rows as the walk builds them.
      const task = library.getDocument(openingOptions(library, setup, bytes));
      const doc = await task.promise;
      const pageRows = [];
      for (let n = 1; n <= doc.numPages; n += 1) {
        const { items } = await (await doc.getPage(n)).getTextContent();
        pageRows.push(baselineRows((items as object[]).filter((item): item is PdfTextItem => "str" in item)).rows);
      }
      await task.destroy();
      const cuts: number[] = [];
      for (let round = 0; round < ROUNDS; round += 1) {
        const start = performance.now();
        for (const rows of pageRows) readingOrder(rows);
        cuts.push(performance.now() - start);
      }

      const file = join(folder, "pages.pdf");
      writeFileSync(file, bytes);
      const poppler: number[] = [];
      let failed: string | null = null;
      for (let round = 0; round < ROUNDS; round += 1) {
        const start = performance.now();
        const run = spawnSync("pdftotext", ["-q", file, "-"], { maxBuffer: 1 << 28 });
        poppler.push(performance.now() - start);
        if (run.error || run.status !== 0) failed = run.error?.message ?? `exit ${run.status}`;
      }

      const walkMs = median(walks);
      const cutMs = median(cuts);
      console.log(
        `${label}, ${PAGES} pages, ${(bytes.length / 1024).toFixed(0)} KB: walk median ${walkMs.toFixed(0)} ms (${(walkMs / PAGES).toFixed(2)} ms/page); ` +
          `block cut ${cutMs.toFixed(0)} ms, ${((cutMs / (walkMs - cutMs)) * 100).toFixed(1)} % of the walk without it (budget 25 %)`,
      );
      console.log(
        failed !== null
          ? `  pdftotext: unavailable (${failed})`
          : `  pdftotext: median ${median(poppler).toFixed(0)} ms — walk/pdftotext ratio ${(walkMs / median(poppler)).toFixed(1)}×`,
      );
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
