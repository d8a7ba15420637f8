// Time to read a generated 200-page PDF in the built page in Chromium, measured as the real-window
// benchmark (tools/bench/window.sh) measures it in the app's own engine, so the two can be set side by
// side, with pdftotext on the same file as the yardstick.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, it } from "vitest";
import { BENCH_PAGES, benchPdf, installReadTimer, median, pdftotextMedians, type ReadTimer } from "../../../../tests/fixtures/pdf/readTiming";
import { pdfFixtures } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { launchBrowser, openPage, type OpenPage } from "../support/browser";

// Five picks, as in the window: one pick moves by a third with the machine's noise.
const ROUNDS = 5;

let browser: Browser;
let open: OpenPage;

beforeAll(async () => {
  browser = await launchBrowser();
  open = await openPage(browser);
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
});

it(`reads a ${BENCH_PAGES}-page PDF in Chromium`, async () => {
  const { page } = open;
  const chooser = page.locator("input[type=file]");
  const pick = (name: string, bytes: Uint8Array) => chooser.setInputFiles({ name, mimeType: "application/pdf", buffer: Buffer.from(bytes) });
  // The first PDF loads the library and starts its worker, outside the timing, as in the window.
  await pick("warm-up.pdf", await pdfFixtures.text());
  await page.waitForFunction(() => document.querySelector("li.qrow")?.getAttribute("data-state") !== "reading", null, { timeout: 60_000 });

  const bytes = await benchPdf();
  const times: number[] = [];
  for (let round = 1; round <= ROUNDS; round += 1) {
    const name = `pages-${round}.pdf`;
    await page.evaluate(installReadTimer, name);
    await pick(name, bytes);
    await page.waitForFunction(() => (window as unknown as { __readTimer: ReadTimer }).__readTimer.end !== null, null, { timeout: 170_000 });
    const { start, end } = await page.evaluate(() => (window as unknown as { __readTimer: ReadTimer }).__readTimer);
    times.push(end! - start!);
    // Once read, the document is redacted by the fixed rules; the next pick waits for that, so no
    // reading shares the processor with another document's redaction.
    await page.waitForFunction(
      () => [...document.querySelectorAll("li.qrow")].every((li) => !["reading", "stripping"].includes(li.getAttribute("data-state") ?? "")),
      null,
      { timeout: 170_000 },
    );
  }
  const ms = median(times);
  const folder = mkdtempSync(join(tmpdir(), "pdf-read-chromium-"));
  const file = join(folder, "pages.pdf");
  writeFileSync(file, bytes);
  const poppler = pdftotextMedians(file, ROUNDS);
  rmSync(folder, { recursive: true, force: true });
  const ratio = typeof poppler === "string" ? `pdftotext unavailable (${poppler})` : `${(ms / poppler.wallMs).toFixed(1)}× pdftotext's ${poppler.wallMs.toFixed(0)} ms`;
  console.log(
    `PDF in Chromium: ${BENCH_PAGES} pages — median of ${ROUNDS} picks ${ms.toFixed(0)} ms (${(ms / BENCH_PAGES).toFixed(2)} ms/page), ` +
      `${ratio} (load average ${loadavg()[0].toFixed(2)})`,
  );
});
