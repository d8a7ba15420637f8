// The queue with a working engine: a dropped folder read, every row to its final state, stripping shown.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { dropOn, launchBrowser, openPage, toastsSeen, type OpenPage } from "./support/browser";
import { startFakeEngine, type FakeEngine } from "./support/engine";
import { pdfFile, spreadsheetFile, textFile, wordFile } from "./support/fixtures";
import { RESULTS_DIR } from "./support/paths";

let engine: FakeEngine;
let browser: Browser;
let open: OpenPage;
let page: Page;

const row = (name: string) => page.locator("li.qrow", { has: page.locator(".qname-text", { hasText: name }) });
const finalStates = () =>
  page.waitForFunction(() => [...document.querySelectorAll("li.qrow")].every((li) => !["reading", "stripping"].includes(li.getAttribute("data-state") ?? "")), null, {
    timeout: 80_000,
  });

beforeAll(async () => {
  // Slow answers keep each document stripping long enough to watch its progress.
  engine = await startFakeEngine({ fault: "slow:500" });
  browser = await launchBrowser();
  open = await openPage(browser, { corsShim: !engine.allowsPage });
  page = open.page;
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
  await engine?.stop();
});

describe("queue with the engine running", () => {
  it("finds the engine the developer started", async () => {
    await expect.poll(() => page.locator(".rail-engine-text").textContent(), { timeout: 15_000 }).toBe("Engine ready · 127.0.0.1 (yours)");
    // A ready engine needs no note on the drop screen.
    expect(await page.locator(".engine-banner, .engine-line").count()).toBe(0);
  });

  it("reads a dropped folder, skipping hidden entries, and takes every row to its final state", async () => {
    await dropOn(page, ".dropcard", [
      {
        name: "case-files",
        children: [
          textFile(".hidden-notes.txt"),
          { name: ".cache", children: [textFile("inside-hidden-folder.txt")] },
          textFile("notes.txt"),
          await wordFile("memo.docx"),
          await pdfFile("invoice.pdf"),
          spreadsheetFile("budget.xlsx"),
          { name: "more", children: [textFile("extra.md", "Ask Priya Raman at priya@example.org.\n")] },
        ],
      },
    ]);

    // A stripping row shows its percentage, its pass label and a progress bar valued 0 to 100.
    const seen = await page.waitForFunction(
      () => {
        const bar = document.querySelector('[role="progressbar"][aria-label="Redacting notes.txt"]');
        const li = bar?.closest("li");
        const label = li?.querySelector(".well-label")?.textContent ?? "";
        if (!bar || !label.startsWith("Pass ")) return null;
        return { now: bar.getAttribute("aria-valuenow"), max: bar.getAttribute("aria-valuemax"), pct: li!.querySelector(".well-pct")?.textContent, label };
      },
      null,
      { polling: "raf", timeout: 40_000 },
    );
    const progress = (await seen.jsonValue())!;
    expect(progress.max).toBe("100");
    expect(progress.pct).toBe(`${progress.now}%`);
    expect(progress.label).toMatch(/^Pass 1 of 3 — .* · \d+(\/\d+)? model looks/);

    await finalStates();
    const names = await page.locator(".qname-text").allTextContents();
    expect(names).toEqual(["notes.txt", "memo.docx", "invoice.pdf", "budget.xlsx", "extra.md"]);

    for (const name of ["notes.txt", "memo.docx", "invoice.pdf", "extra.md"]) {
      const label = await row(name).locator(".well-label").textContent();
      expect(label, name).toMatch(/^Redacted — \d+ entities found$/);
      expect(await row(name).getAttribute("data-state")).toBe("ready");
    }
    const held = row("budget.xlsx");
    expect(await held.getAttribute("data-state")).toBe("held");
    expect(await held.locator(".well-held").getAttribute("title")).toBe(
      "Spreadsheets aren’t supported yet — save each sheet as CSV (structure and formulas are lost).",
    );
    // The well shows "Held"; the whole reason is in the row's accessible text and behind "Why?".
    expect(await held.locator(".well-held .well-label").textContent()).toBe("Held");
    expect(await held.locator(".qreason-sr").textContent()).toBe(
      "Spreadsheets aren’t supported yet — save each sheet as CSV (structure and formulas are lost).",
    );
    expect(await held.locator(".qreason-toggle").textContent()).toBe("Why?");
    expect(await page.locator(".queue-counts").textContent()).toBe("4 ready · 1 held");
    expect(await page.locator(".rail-count").textContent()).toBe("5");

    const label = (await row("notes.txt").locator(".well-label").textContent()) ?? "";
    const found = label.match(/(\d+) entities/)?.[1];
    expect(Number(found)).toBeGreaterThan(0);
    expect(await toastsSeen(page)).toContain(`notes.txt redacted — ${found} entities ready for your review`);

    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "queue-with-records.png") });
  });

  it("gives every remove button the file's name and keeps Review and Export where they belong", async () => {
    await expect.poll(() => page.getByRole("button", { name: "Remove memo.docx" }).count()).toBe(1);
    // Not reviewed yet: a Review button, no Export button or chip.
    expect(await row("memo.docx").getByRole("button", { name: "Review memo.docx" }).count()).toBe(1);
    expect(await row("memo.docx").getByRole("button", { name: "Export memo.docx" }).count()).toBe(0);
    expect(await row("memo.docx").locator(".chip-reviewed").count()).toBe(0);
  });

  it("runs a second drop beside a batch that is still stripping", async () => {
    const long = "Jane Miller of Harbourline Logistics Pte Ltd wrote to jane.miller@example.com about the lease. ".repeat(40);
    await dropOn(page, ".dropbar", [textFile("first-batch.txt", long)]);
    await page.waitForFunction(() => document.querySelector('[role="progressbar"][aria-label="Redacting first-batch.txt"]'), null, { timeout: 30_000 });
    await dropOn(page, ".dropbar", [textFile("second-batch.txt", long)]);
    // Both documents strip at once, each in its own worker, sharing the one engine.
    await page.waitForFunction(
      () => document.querySelectorAll('li.qrow[data-state="stripping"]').length === 2,
      null,
      { polling: "raf", timeout: 30_000 },
    );
    await finalStates();
    expect(await row("second-batch.txt").locator(".well-label").textContent()).toMatch(/^Redacted — \d+ entities found$/);
  });

  it("keeps the sheets still while documents are redacted when the user asks for reduced motion", async () => {
    const still = await openPage(browser, { corsShim: !engine.allowsPage, reducedMotion: "reduce" });
    try {
      const looping = () =>
        document.getAnimations().filter((a) => a.playState === "running" && a.effect?.getComputedTiming().iterations === Infinity).length;
      const long = "Jane Miller of Harbourline Logistics Pte Ltd wrote to jane.miller@example.com about the lease. ".repeat(40);
      await dropOn(still.page, ".dropcard", [textFile("calm.txt", long)]);
      await still.page.waitForFunction(() => document.querySelector('li.qrow[data-state="stripping"]'), null, { timeout: 30_000 });
      // The sheets that would loop are there, standing still.
      expect(await still.page.locator(".dropbar .sheets.is-moving .sheet-bar").count()).toBeGreaterThan(0);
      expect(await still.page.evaluate(looping)).toBe(0);
      // Without the preference the same screen loops them, so the count above can see an animation.
      await still.page.emulateMedia({ reducedMotion: "no-preference" });
      await expect.poll(() => still.page.evaluate(looping)).toBeGreaterThan(0);
    } finally {
      await still.context.close();
    }
  });

  it("asks only the page itself and the engine port", () => {
    const elsewhere = open.requests.filter((url) => !url.startsWith("http://127.0.0.1:1431/") && !url.startsWith("http://127.0.0.1:49331/"));
    expect(elsewhere).toEqual([]);
  });
});
