// A model that fails every call: the run completes its passes but is marked incomplete.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import { dropOn, launchBrowser, openPage, toastsSeen, type OpenPage } from "./support/browser";
import { startFakeEngine, type FakeEngine } from "./support/engine";
import { textFile } from "./support/fixtures";

let engine: FakeEngine;
let browser: Browser;
let open: OpenPage;

beforeAll(async () => {
  engine = await startFakeEngine({ fault: "status:500" });
  browser = await launchBrowser();
  open = await openPage(browser, { corsShim: !engine.allowsPage });
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
  await engine?.stop();
});

it("a failing model call gives the INCOMPLETE label and no toast", async () => {
  const { page } = open;
  await expect.poll(() => page.locator(".rail-engine-text").textContent(), { timeout: 15_000 }).toBe("Engine ready · 127.0.0.1 (yours)");
  await dropOn(page, ".dropcard", [textFile("letter.txt")]);
  await expect
    .poll(() => page.locator("li.qrow .well-label").textContent(), { timeout: 60_000 })
    .toBe("Redacted — INCOMPLETE: a model step failed; export is held");
  expect((await toastsSeen(page)).filter((t) => t.includes("redacted"))).toEqual([]);
});
