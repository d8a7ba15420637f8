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

  it("the entity table draws the rows near its visible part, and a row chosen far away, scrolled to or focused is there", async () => {
    const { page, context } = await openHarness(browser, built, { width: 1480, height: 940 });
    try {
      await openReview(page, longDocument());
      const rail = page.locator(".rv-rail-scroll");
      const drawn = page.locator(".rv-erow[data-key]");
      await drawn.first().waitFor();
      // Part of the table is drawn; each drawn row says where it stands in its group of 1,000.
      const count = await drawn.count();
      expect(count).toBeGreaterThan(5);
      expect(count).toBeLessThan(200);
      const first = page.locator("li.rv-erow-item").first();
      expect([await first.getAttribute("aria-posinset"), await first.getAttribute("aria-setsize")]).toEqual(["1", String(ROWS)]);

      /** True when the row lies wholly inside the rail's visible part. */
      const inView = (key: string) =>
        page.evaluate((k) => {
          const scroller = document.querySelector(".rv-rail-scroll")!.getBoundingClientRect();
          const row = document.querySelector(`.rv-erow[data-key="${k}"]`)?.getBoundingClientRect();
          return row !== undefined && row.top >= scroller.top - 1 && row.bottom <= scroller.bottom + 1;
        }, key);

      // A highlight of the last row, clicked in the document, selects it and brings it into the rail's view.
      const last = `e${ROWS - 1}`;
      await page.locator(`section[aria-label="Original"] mark[data-r="${last}"]`).first().click({ timeout: 60_000 });
      await expect.poll(() => page.locator(`.rv-erow[data-key="${last}"]`).getAttribute("aria-current")).toBe("true");
      await expect.poll(() => inView(last)).toBe(true);
      expect(await page.locator(`li[data-row="${last}"]`).getAttribute("aria-posinset")).toBe(String(ROWS));
      // The arrow keys walk on from there.
      await page.keyboard.press("k");
      await expect.poll(() => inView(`e${ROWS - 2}`)).toBe(true);

      // Scrolled to the middle: the rows there are drawn, and what fills the view is rows, not blank spacers.
      await rail.evaluate((el) => el.scrollTo({ top: el.scrollHeight / 2 }));
      await expect
        .poll(() =>
          page.evaluate(() => {
            const box = document.querySelector(".rv-rail-scroll")!.getBoundingClientRect();
            const probes = [0.2, 0.5, 0.8].map((f) => document.elementFromPoint(box.left + box.width / 2, box.top + box.height * f));
            return probes.map((el) => el?.closest("li")?.getAttribute("aria-posinset") ?? el?.className ?? null);
          }),
        )
        .toSatisfy((places: Array<string | null>) => places.every((place) => place !== null && Number(place) > 300 && Number(place) < 700));

      // A focused row stays drawn, and focused, when the rail scrolls far from it.
      const focusedKey = await page.evaluate(() => {
        const row = Array.from(document.querySelectorAll<HTMLElement>(".rv-erow[data-key]")).find((el) => {
          const box = el.getBoundingClientRect();
          const rail = document.querySelector(".rv-rail-scroll")!.getBoundingClientRect();
          return box.top > rail.top && box.bottom < rail.bottom;
        })!;
        row.focus();
        return row.getAttribute("data-key")!;
      });
      await rail.evaluate((el) => el.scrollTo({ top: 0 }));
      await expect.poll(() => page.locator(".rv-erow[data-key]").first().getAttribute("data-key")).toBe("e0");
      expect(await page.evaluate(() => document.activeElement?.getAttribute("data-key"))).toBe(focusedKey);

      // At the bottom the last row closes the list: the spacers stood for exactly the rows they replaced.
      await rail.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
      await expect
        .poll(() =>
          page.evaluate((k) => {
            const list = document.querySelector("ul.rv-erows")!.getBoundingClientRect();
            const row = document.querySelector(`li[data-row="${k}"]`)?.getBoundingClientRect();
            return row ? Math.abs(list.bottom - row.bottom) : null;
          }, last),
        )
        .toBeLessThan(1);
    } finally {
      await context.close();
    }
  });
});
