// Words read from column and table pages, against poppler's pdftotext on the same files.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { nodePdfSetup } from "../../../tests/fixtures/pdf/nodePdfSetup";
import { columnsPage, creditsColumns, invoiceColumns, makePdf } from "../../../tests/fixtures/pdf/pdfFixtures";
import { wordAgreement } from "../../../tests/fixtures/pdf/wordRecall";
import { walkPdf } from "../src/intake/pdf/walkPdf";

const PAGES: [string, () => string][] = [
  ["three-column credits page (3 × 50 names)", () => columnsPage(creditsColumns(50))],
  ["invoice table (4 columns × 45 rows)", () => columnsPage(invoiceColumns(45), { columnWidth: 110, top: 760, leading: 16 })],
];

it("reads the words of column and table pages as pdftotext does", async () => {
  const folder = mkdtempSync(join(tmpdir(), "pdf-words-bench-"));
  try {
    for (const [label, content] of PAGES) {
      const bytes = await makePdf({ pages: [content()] });
      const walk = await walkPdf(bytes, nodePdfSetup());
      const file = join(folder, "page.pdf");
      writeFileSync(file, bytes);
      const poppler = spawnSync("pdftotext", ["-q", file, "-"], { encoding: "utf8" });
      if (poppler.error || poppler.status !== 0) {
        console.log(`${label}: pdftotext unavailable (${poppler.error?.message ?? `exit ${poppler.status}`})`);
        continue;
      }
      const agreement = wordAgreement(walk.pages[0].text, poppler.stdout);
      console.log(
        `${label}: word recall against pdftotext ${(agreement.recall * 100).toFixed(2)} % · ` +
          `words pdftotext never reads (glued) ${(agreement.unknown * 100).toFixed(2)} %`,
      );
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
