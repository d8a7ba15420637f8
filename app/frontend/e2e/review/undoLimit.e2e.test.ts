// The undo stack keeps the fifty most recent edits: the fifty-first oldest is dropped, not undone.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { PAGE_URL } from "../support/paths";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** Review status of every rail row, from the label each row announces ("text, TAG, status"). */
const statuses = (page: Page) =>
  page
    .locator(".rv-erow[data-key]")
    .evaluateAll((els) => Object.fromEntries(els.map((el) => [el.getAttribute("data-key"), el.getAttribute("aria-label")!.split(", ").at(-1)])));

it("fifty-one decisions, then undo until nothing is left: the first decision stays", async () => {
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  try {
    await page.goto(`${PAGE_URL}?sample=review`);
    await page.locator(".rv-review").waitFor();
    // Select the first row; d then flips that row between redacted and left readable.
    await page.keyboard.press("j");
    const seen = [await statuses(page)];
    for (let i = 1; i <= 51; i++) {
      await page.keyboard.press("d");
      await expect.poll(() => statuses(page)).not.toEqual(seen[i - 1]);
      seen.push(await statuses(page));
    }
    expect(seen[1]).not.toEqual(seen[0]);
    // Fifty undos walk back to the state right after the first decision; a fifty-first finds nothing.
    for (let i = 50; i >= 1; i--) {
      await page.keyboard.press("u");
      await expect.poll(() => statuses(page)).toEqual(seen[i]);
    }
    await page.keyboard.press("u");
    await page.waitForTimeout(300);
    expect(await statuses(page)).toEqual(seen[1]);
  } finally {
    await page.close();
  }
});
