// With 200 records queued, how long one progress report of one row holds the main thread: the page
// measures each report from dispatch to committed rows (performance marks around a synchronous render).
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, it } from "vitest";
import { dropOn, launchBrowser, openPage, type DropNode, type OpenPage } from "../support/browser";
import { startFakeEngine, type FakeEngine } from "../support/engine";
import { textFile } from "../support/fixtures";

const RECORDS = 200;
const WANTED = 60;
const TARGET_MS = 4;

let engine: FakeEngine;
let browser: Browser;
let open: OpenPage;

beforeAll(async () => {
  engine = await startFakeEngine();
  browser = await launchBrowser();
  open = await openPage(browser, { corsShim: !engine.allowsPage });
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
  await engine?.stop();
});

const paragraph = "The supplier, Harbourline Logistics Pte Ltd, appoints Jane Miller (jane.miller@example.com) as its contact. ";

it(`progress update of one row with ${RECORDS} records queued`, async () => {
  const { page } = open;
  await page.waitForFunction(() => document.querySelector(".rail-engine-text")?.textContent?.startsWith("Engine ready"), null, { timeout: 15_000 });
  const files: DropNode[] = [];
  // The first documents are long, so their runs report progress many times.
  for (let i = 0; i < RECORDS; i++) files.push(textFile(`doc-${String(i).padStart(3, "0")}.txt`, paragraph.repeat(i < 3 ? 60 : 1)));
  await dropOn(page, ".dropcard", [{ name: "bench", children: files }]);
  await page.waitForFunction(
    ([n, wanted]) =>
      document.querySelectorAll("li.qrow").length === n && performance.getEntriesByName("velmora:row-progress").length >= wanted,
    [RECORDS, WANTED] as const,
    { timeout: 300_000, polling: 500 },
  );
  const times = await page.evaluate(() => performance.getEntriesByName("velmora:row-progress").map((e) => e.duration));
  times.sort((a, b) => a - b);
  const at = (q: number) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  const median = times.length % 2 ? times[(times.length - 1) / 2] : (times[times.length / 2 - 1] + times[times.length / 2]) / 2;
  console.log(
    `queue progress update, ${RECORDS} records: median ${median.toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms, max ${times.at(-1)!.toFixed(2)} ms ` +
      `over ${times.length} updates (target under ${TARGET_MS} ms)`,
  );
});
