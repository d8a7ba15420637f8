// "Save redacted PDF" on a 20-page text PDF in the real window, without and with the searchable
// layer: the time from the click until the written file has been read back and the save dialog
// opens (every page drawn twice, read by OCR for boxes, written by the host, drawn and read again).
// Prints figures, asserts nothing.
import { rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { it } from "vitest";
import { denseTextPdf } from "../../fixtures/pdf/pdfFixtures.ts";
import { perTestWindows, until } from "../harness.ts";
import { settledRows } from "../queue.ts";
import { saveDialogTo } from "../saveDialog.ts";

const PAGES = 20;
const current = perTestWindows();

it("Save redacted PDF, 20 text pages", { timeout: 1_200_000 }, async () => {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  const source = join(current.home.files, "ledger.pdf");
  const original = await denseTextPdf(PAGES);
  writeFileSync(source, original);
  await w.chooseFiles([source]);
  await settledRows(w, 1, 300_000);
  await w.session.execute(`document.querySelector('button[aria-label="Review ledger.pdf"]').click()`);
  await w.clickButton("✓ Confirm & finish review");
  await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));
  const lines: string[] = [];
  for (const searchable of [false, true]) {
    const checked = await w.session.execute<boolean>("return document.querySelector('.xpdf input[type=checkbox]').checked");
    if (checked !== searchable) await w.session.execute("document.querySelector('.xpdf input[type=checkbox]').click()");
    const start = Date.now();
    await w.clickButton("Save redacted PDF");
    await until(
      "the redacted PDF to be written and read back",
      () => w.session.execute<boolean>("return !!document.querySelector(\"[data-row='pdf-choosing']\")").then((ok) => ok || undefined),
      900_000,
    );
    const seconds = (Date.now() - start) / 1000;
    const out = join(current.home.files, `ledger-${searchable ? "layer" : "plain"}.redacted.pdf`);
    await saveDialogTo("Save the redacted PDF", out);
    await until("the file", async () => (statSync(out, { throwIfNoEntry: false })?.size ? true : undefined));
    lines.push(
      `  ${searchable ? "searchable layer" : "no text layer   "}  ${(seconds / PAGES).toFixed(2)} s/page  ${(statSync(out).size / original.length).toFixed(1)}× the original's size`,
    );
  }
  console.log(`\nSave redacted PDF in the window, ${PAGES} text pages at 200 dpi (draw, OCR for boxes, write, read back):\n${lines.join("\n")}`);
});
