// The history screen in a browser: the shell's queue drawn row by row, reopening only ready documents.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { RESULTS_DIR } from "../support/paths";
import { appendRecords, buildHarness, openHarness, patchRecord, shellState, type BuiltHarness, type HarnessPage } from "./settingsHarness";

let browser: Browser;
let built: BuiltHarness;
const opened: HarnessPage[] = [];

beforeAll(async () => {
  [built, browser] = await Promise.all([buildHarness(), launchBrowser()]);
});

afterAll(async () => {
  for (const { context } of opened) await context.close();
  await browser?.close();
  built?.dispose();
});

async function open(): Promise<Page> {
  const harness = await openHarness(browser, built, { route: "history" });
  opened.push(harness);
  return harness.page;
}

const QUEUE = [
  { id: "r1", name: "contract.docx", badge: "DOCX", state: "ready", statusLabel: "Redacted — 12 entities found", meta: "2,140 words · 3 parts" },
  { id: "p7", name: "arriving.txt", badge: "TXT", state: "reading", statusLabel: "Reading…", sizeLabel: "" },
  { id: "s1", name: "minutes.txt", badge: "TXT", state: "stripping", statusLabel: "Pass 2 of 3 — the model looks for names", stripPct: 40 },
  { id: "h1", name: "scan.pdf", badge: "PDF", state: "held", statusLabel: "Held", reason: "Scanned pages only — no text to read" },
  { id: "e1", name: "broken.docx", badge: "DOCX", state: "error", statusLabel: "Held", reason: "Couldn’t read this file: end of central directory not found" },
];

const rowOf = (page: Page, name: string) => page.locator("li.hrow", { has: page.locator(".hname", { hasText: name }) });

describe("history", () => {
  it("offers the way to start when nothing has run", async () => {
    const page = await open();
    expect(await page.locator(".history-empty b").textContent()).toBe("Nothing yet this session");
    await page.getByRole("button", { name: "Go to Redact" }).click();
    expect(await shellState(page)).toMatchObject({ route: "redact", step: 1 });
  });

  it("lists every record but the one being read, a stripping one with its live progress and a held one with its reason", async () => {
    const page = await open();
    await appendRecords(page, QUEUE);
    expect(await page.locator(".hname").allTextContents()).toEqual(["contract.docx", "minutes.txt", "scan.pdf", "broken.docx"]);
    const details = () => page.locator(".hdetail").allTextContents();
    expect(await details()).toEqual([
      "2,140 words · 3 parts",
      "⚠ Pass 2 of 3 — the model looks for names",
      "⚠ Scanned pages only — no text to read",
      "⚠ Couldn’t read this file: end of central directory not found",
    ]);
    // The progress label follows the processing loop.
    await patchRecord(page, "s1", { statusLabel: "Pass 3 of 3 — checking the redacted copy", stripPct: 80 });
    expect(await rowOf(page, "minutes.txt").locator(".hdetail").textContent()).toBe("⚠ Pass 3 of 3 — checking the redacted copy");

    const washed = await page.locator("li.hrow").evaluateAll((rows) => rows.map((r) => r.classList.contains("is-washed")));
    expect(washed).toEqual([false, false, true, true]);
    expect(await page.locator(".hreopen").count()).toBe(1);
    expect(await rowOf(page, "minutes.txt").locator(".hdetail").evaluate((el) => getComputedStyle(el).fontWeight)).toBe("700");
    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "history-1480x940.png") });
  });

  it("ignores clicks on rows that are not ready and reopens a ready one, by row or by link", async () => {
    const page = await open();
    await appendRecords(page, QUEUE);
    for (const name of ["minutes.txt", "scan.pdf", "broken.docx"]) await rowOf(page, name).click();
    expect(await shellState(page)).toMatchObject({ route: "history", selected: null });

    await rowOf(page, "contract.docx").click();
    expect(await shellState(page)).toMatchObject({ route: "redact", step: 2, selected: "r1" });

    await page.evaluate(() => (window as unknown as { __harness: { route(r: string): void } }).__harness.route("history"));
    await page.getByRole("button", { name: "Reopen review" }).click();
    expect(await shellState(page)).toMatchObject({ route: "redact", step: 2, selected: "r1" });
  });
});
