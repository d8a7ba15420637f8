// Small text must reach 4.5:1 against what it is drawn on, measured from the page's computed colours
// at the smallest window the app allows.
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

type Measured = { text: string; selector: string; ratio: number; size: number };

/**
 * The contrast of every visible text run under `root` whose own text is not empty: its colour against
 * the first painted background behind it, translucent layers laid over the ones beneath them.
 */
function measure(page: Page, root: string): Promise<Measured[]> {
  return page.evaluate((rootSelector) => {
    const parse = (value: string): number[] => {
      const m = value.match(/rgba?\(([^)]+)\)/);
      if (!m) return [0, 0, 0, 0];
      const parts = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
      return [parts[0], parts[1], parts[2], parts.length > 3 ? parts[3] : 1];
    };
    const over = (top: number[], under: number[]): number[] => {
      const a = top[3];
      return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a)).concat(1);
    };
    const backdrop = (el: Element | null): number[] => {
      const layers: number[][] = [];
      for (let node = el; node; node = node.parentElement) {
        const bg = parse(getComputedStyle(node).backgroundColor);
        if (bg[3] > 0) layers.push(bg);
        if (bg[3] >= 1) break;
      }
      return layers.reduceRight((under, top) => over(top, under), [255, 255, 255, 1]);
    };
    const luminance = (c: number[]) => {
      const [r, g, b] = c.slice(0, 3).map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const out: { text: string; selector: string; ratio: number; size: number }[] = [];
    for (const el of document.querySelectorAll(`${rootSelector}, ${rootSelector} *`)) {
      const own = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent ?? "").join("").trim();
      if (!own) continue;
      const style = getComputedStyle(el);
      const box = el.getBoundingClientRect();
      if (style.visibility !== "visible" || box.width === 0 || box.height === 0 || el.closest("[aria-hidden=true], :disabled")) continue;
      if (box.bottom < 0 || box.top > innerHeight || box.right < 0 || box.left > innerWidth) continue;
      const back = backdrop(el);
      const fore = over(parse(style.color), back);
      const [hi, lo] = [luminance(fore), luminance(back)].sort((a, b) => b - a);
      out.push({ text: own.slice(0, 40), selector: `${el.tagName.toLowerCase()}.${[...el.classList].join(".")}`, ratio: (hi + 0.05) / (lo + 0.05), size: parseFloat(style.fontSize) });
    }
    return out;
  }, root);
}

/** The runs below 4.5:1, named so a failure says which text it was. */
const belowMinimum = (runs: Measured[]) => runs.filter((r) => r.ratio < 4.5).map((r) => `${r.selector} “${r.text}” ${r.ratio.toFixed(2)}:1`);

it("the named small texts, and every other text of review and queue, reach 4.5:1 at 960 × 600", async () => {
  const page = await browser.newPage({ viewport: { width: 960, height: 600 } });
  try {
    await page.goto(`${PAGE_URL}?sample=review`);
    await page.locator(".rv-review").waitFor();
    const review = await measure(page, "#root");
    const named = (selector: string) => review.filter((r) => r.selector.startsWith(selector));
    expect(named("div.rail-label").map((r) => r.text)).toEqual(["Work", "System"]);
    expect(named("h2.rv-pane-head").length).toBeGreaterThan(0);
    expect(belowMinimum(review)).toEqual([]);

    await page.locator(".stepbar button", { hasText: "Drop" }).click();
    await page.locator("li.qrow").first().waitFor();
    const queue = await measure(page, "#root");
    expect(queue.some((r) => r.selector === "span.queue-counts")).toBe(true);
    await page.locator(".closing-note").last().scrollIntoViewIfNeeded();
    const note = await measure(page, ".closing-note");
    expect(note.length).toBeGreaterThan(0);
    expect(belowMinimum([...queue, ...note])).toEqual([]);
  } finally {
    await page.close();
  }
});
