import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { RESULTS_DIR } from "../support/paths";
import { buildHarness, openHarness, openReview, type BuiltHarness } from "./reviewHarness";

let browser: Browser;
let built: BuiltHarness;

beforeAll(async () => {
  [browser, built] = await Promise.all([launchBrowser(), buildHarness()]);
  mkdirSync(RESULTS_DIR, { recursive: true });
});
afterAll(async () => {
  await browser?.close();
  built?.dispose();
});

describe("review screenshots", () => {
  it.each([
    { width: 1480, height: 940, view: "Side by side" },
    { width: 1000, height: 800, view: "Original" },
  ])("the sample's review at $width × $height opens on $view, with the rail", async ({ width, height, view }) => {
    const { page, context } = await openHarness(browser, built, { width, height });
    const errors: string[] = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await openReview(page);
    await expect.poll(() => page.getByRole("tab", { selected: true }).textContent()).toBe(view);
    if (view !== "Side by side") await page.getByRole("tab", { name: "Side by side" }).click();
    await page.locator(".rv-tag-chip").first().waitFor();
    await page.screenshot({ path: join(RESULTS_DIR, `review-split-${width}x${height}.png`) });
    expect(errors).toEqual([]);
    await context.close();
  });
});
