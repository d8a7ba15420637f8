import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { record } from "./records";
import { buildHarness, openHarness, openReview, tableNow, type BuiltHarness } from "./reviewHarness";

let browser: Browser;
let built: BuiltHarness;

beforeAll(async () => {
  [browser, built] = await Promise.all([launchBrowser(), buildHarness()]);
});
afterAll(async () => {
  await browser?.close();
  built?.dispose();
});

const ROWS = 1000;
const PAGES = 300;

/** About 300 pages of prose naming 1,000 people, each several times. */
function longDocument() {
  const names = Array.from({ length: ROWS }, (_, i) => `Person${String.fromCharCode(65 + (i % 26))}x${i} Lastname${i}`);
  const paragraphs: string[] = [];
  for (let p = 0; p < PAGES * 6; p++) {
    const a = names[(p * 7) % ROWS];
    const b = names[(p * 13 + 5) % ROWS];
    paragraphs.push(
      `Paragraph ${p}. On the day in question ${a} wrote to ${b} about the shipment, and the reply came late in the afternoon. ` +
        `The parties agreed that the terms would be settled before the end of the quarter, subject to review by counsel, ` +
        `and that any dispute would be brought before the usual forum without delay or further notice to anyone else involved.`,
    );
  }
  const text = paragraphs.join("\n\n");
  const entities = names.map((text, i) => ({ key: `e${i}`, text, tag: `[Person${i + 1}]`, status: i % 2 ? "confirmed" : "pending", prov: "second sweep" }));
  return record(text, entities);
}

describe("a long document", () => {
  it("draws progressively: the first highlights at once, the last ones later, and keys act meanwhile", async () => {
    const { page, context } = await openHarness(browser, built, { width: 1480, height: 940 });
    try {
      const doc = longDocument();
      expect((doc.text as string).length).toBeGreaterThan(600_000);
      await openReview(page, doc);
      await page.locator('section[aria-label="Original"] mark[data-r]').first().waitFor();
      await page.keyboard.press("c");
      await expect.poll(async () => (await tableNow(page)).find((r) => r.key === "e0")?.status).toBe("confirmed");
      // The last paragraph's names are drawn once the drawing has caught up.
      await expect.poll(() => page.locator(`mark[data-r="e${((PAGES * 6 - 1) * 7) % ROWS}"]`).count(), { timeout: 60_000 }).toBeGreaterThan(0);
      // The panes keep in step: scrolling the original moves the redacted copy to the same fraction.
      const original = page.locator('section[aria-label="Original"]');
      const redacted = page.locator('section[aria-label="Redacted"]');
      await original.evaluate((el) => el.scrollTo({ top: (el.scrollHeight - el.clientHeight) / 2 }));
      await expect
        .poll(() => redacted.evaluate((el) => el.scrollTop / (el.scrollHeight - el.clientHeight)))
        .toBeCloseTo(0.5, 1);
      // Every drawn highlight of the confirmed row has lost its unsure mark.
      await expect.poll(() => page.locator('mark[data-r="e0"]').evaluateAll((els) => els.map((el) => el.getAttribute("data-s")))).toSatisfy(
        (codes: string[]) => codes.length > 1 && codes.every((code) => code === "person"),
      );
    } finally {
      await context.close();
    }
  });
});
