// The review step on a 300-page document with 1,000 rows, in the built page: how long one confirm by
// the C key and one opening of the screen hold the main thread, from the input to the painted frame
// (read from a Chromium trace), and how long the user waits for that frame (read in the page).
// The rows come the way a user gets them without the engine: 1,000 stored protected terms, and the
// document picked through the queue's file chooser while the engine is offline.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser, openPage, type OpenPage } from "../support/browser";
import { mainThreadWork, type TraceEvent } from "../support/mainThreadWork";

const PAGES = 300;
const ROWS = 1000;
const OPEN_RUNS = 7;
const CONFIRM_RUNS = 21;
const DECISION_TARGET_MS = 16;
const OPEN_TARGET_MS = 300;
const FILE = "long-contract.txt";

/** Three letters for number i ("Baa", "Bab", …): names of letters only, beginning as variously as real ones. */
const letters = (i: number) =>
  Array.from({ length: 3 }, (_, k) => String.fromCharCode((k === 0 ? 66 : 97) + (Math.floor(i / 26 ** (2 - k)) % 26))).join("");

/** Even terms are single words (checked by the user, so pending); odd ones two-word names (confirmed). */
const terms = Array.from({ length: ROWS }, (_, i) => (i % 2 === 0 ? `${letters(i)}orvel` : `${letters(i)}sel ${letters(i + 7)}arrow`));

/** About 300 pages of prose (some 2,000 characters each), every term named several times. */
function longText(): string {
  const paragraphs: string[] = [];
  for (let p = 0; p < PAGES * 6; p++) {
    const a = terms[(p * 7) % ROWS];
    const b = terms[(p * 13 + 5) % ROWS];
    paragraphs.push(
      `Clause ${p}. On the day in question ${a} wrote to ${b} about the shipment, and the reply came late in the afternoon. ` +
        `The parties agreed that the terms would be settled before the end of the quarter, subject to review by counsel, ` +
        `and that any dispute would be brought before the usual forum without delay or further notice to anyone else involved.`,
    );
  }
  return paragraphs.join("\n\n") + "\n";
}

// Timing in the page. A run starts at the armed input (capture phase, before the app's own listener)
// with a mark the trace finds again, and ends once the next frame has been rendered: a user-blocking
// task posted from requestAnimationFrame runs after that frame, ahead of the ordinary tasks the app
// queued meanwhile (the redacted copy follows a decision a moment later, after the decision is on
// screen). A background task then marks when everything the input set going has run.
function instrument() {
  type Run = { kind: string; total: number; settled: number };
  const w = window as unknown as { __runs: Run[]; __arm(kind: string): void };
  type Post = (run: () => void, options: { priority: string }) => Promise<void>;
  const scheduler = (globalThis as unknown as { scheduler?: { postTask?: Post } }).scheduler;
  const after = (priority: "user-blocking" | "background", run: () => void) => {
    if (scheduler?.postTask) {
      void scheduler.postTask(run, { priority });
      return;
    }
    const channel = new MessageChannel();
    channel.port1.onmessage = run;
    channel.port2.postMessage(0);
  };
  let armed: string | null = null;
  w.__runs = [];
  w.__arm = (kind) => {
    armed = kind;
  };
  const start = () => {
    if (armed === null) return;
    const kind = armed;
    armed = null;
    const t0 = performance.now();
    performance.mark(`velmora:review-${kind}:start`);
    requestAnimationFrame(() =>
      after("user-blocking", () => {
        const total = performance.now() - t0;
        after("background", () => w.__runs.push({ kind, total, settled: performance.now() - t0 }));
      }),
    );
  };
  window.addEventListener("keydown", start, true);
  window.addEventListener("click", start, true);
}

let browser: Browser;
let open: OpenPage;
let page: Page;

beforeAll(async () => {
  if (process.env.VELMO_E2E_BENCH !== "review") return;
  browser = await launchBrowser();
  open = await openPage(browser, { protectedTerms: terms });
  page = open.page;
  await page.evaluate(instrument);
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
});

type Run = { kind: string; total: number; settled: number };
const runs = (): Promise<Run[]> => page.evaluate(() => (window as unknown as { __runs: Run[] }).__runs.slice());

async function measured(kind: string, act: () => Promise<void>): Promise<void> {
  const before = (await runs()).length;
  await page.evaluate((k) => (window as unknown as { __arm(k: string): void }).__arm(k), kind);
  await act();
  await page.waitForFunction((n) => (window as unknown as { __runs: unknown[] }).__runs.length > n, before);
  // Let anything the input set going settle before the next run.
  await page.waitForTimeout(300);
}

/** Waits until the original holds its last clause: it is drawn a few chunks per frame. */
async function drawn(): Promise<void> {
  await page.waitForFunction(
    (last) => document.querySelector('section[aria-label="Original"] .rv-doc-text')?.textContent?.includes(last) === true,
    `Clause ${PAGES * 6 - 1}.`,
    { timeout: 120_000, polling: 250 },
  );
}

function median(values: number[]): number {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

/** Runs `act` under a Chromium trace and returns the trace's events. */
async function traced(act: () => Promise<void>): Promise<TraceEvent[]> {
  await browser.startTracing(page, { categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink.user_timing"] });
  let buffer: Buffer;
  try {
    await act();
  } finally {
    buffer = await browser.stopTracing();
  }
  return (JSON.parse(buffer.toString()) as { traceEvents: TraceEvent[] }).traceEvents;
}

function report(label: string, work: number[], list: Run[], target: number): void {
  console.log(
    `${label}: main thread median ${median(work).toFixed(1)} ms (target under ${target} ms, over ${work.length} traced runs); ` +
      `untraced, input to painted frame median ${median(list.map((r) => r.total)).toFixed(1)} ms and ` +
      `input to all follow-up work done median ${median(list.map((r) => r.settled)).toFixed(1)} ms, over ${list.length} runs`,
  );
}

// Only tools/bench/review.sh runs this file; the other browser benchmarks share the include pattern.
describe.runIf(process.env.VELMO_E2E_BENCH === "review")(`review of a ${PAGES}-page document with ${ROWS} rows`, () => {
  it("opening the screen and one confirm by C", async () => {
    const text = longText();
    await page.waitForFunction(() => document.querySelector(".rail-engine-text")?.textContent === "Engine offline", null, { timeout: 30_000 });
    await page.locator(".screen-title").click();
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByRole("button", { name: "Browse files" }).click()]);
    await chooser.setFiles([{ name: FILE, mimeType: "text/plain", buffer: Buffer.from(text) }]);
    const row = page.locator("li.qrow", { has: page.locator(".qname-text", { hasText: FILE }) });
    await expect.poll(() => row.getAttribute("data-state"), { timeout: 120_000 }).toBe("ready");

    const review = page.getByRole("button", { name: `Review ${FILE}` });
    const openOnce = async (i: number) => {
      if (i > 0) {
        await page.getByRole("list", { name: "Steps" }).getByRole("button", { name: "Drop", exact: true }).click();
        await review.waitFor();
        await page.waitForTimeout(500);
      }
      await measured("open", () => review.click());
    };
    for (let i = 0; i < OPEN_RUNS; i++) await openOnce(i);
    const openTrace = await traced(async () => {
      for (let i = 0; i < OPEN_RUNS; i++) await openOnce(1);
    });
    await expect.poll(() => page.locator(".rv-rail-title").textContent()).toBe(`${ROWS.toLocaleString("en")} entities`);
    await drawn();
    await page.waitForTimeout(500);

    await page.locator(".rv-rail-title").click();
    const confirmRuns = async () => {
      for (let i = 0; i < CONFIRM_RUNS; i++) await measured("confirm", () => page.keyboard.press("c"));
    };
    const untraced = (await runs()).length;
    await confirmRuns();
    const confirmTrace = await traced(confirmRuns);
    // Each press confirmed the next waiting row.
    await expect.poll(() => page.locator(".rv-rail-counts").textContent()).toMatch(new RegExp(`^${ROWS / 2 + 2 * CONFIRM_RUNS} confirmed`));

    const all = await runs();
    const openWork = mainThreadWork(openTrace, "velmora:review-open:start");
    const confirmWork = mainThreadWork(confirmTrace, "velmora:review-confirm:start");
    expect(openWork).toHaveLength(OPEN_RUNS);
    expect(confirmWork).toHaveLength(CONFIRM_RUNS);
    report(`opening the review, ${ROWS} rows`, openWork, all.filter((r) => r.kind === "open").slice(0, OPEN_RUNS), OPEN_TARGET_MS);
    report(`one confirm (C), ${ROWS} rows`, confirmWork, all.slice(untraced, untraced + CONFIRM_RUNS), DECISION_TARGET_MS);
  });
});
