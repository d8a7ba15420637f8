// The review screen on a harness page (see support/harnessPage.ts) holding the shell's real store
// and toast.
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { buildHarnessPage, harnessUrl, serveHarness, type BuiltHarness } from "../support/harnessPage";

const here = dirname(fileURLToPath(import.meta.url));
const HARNESS_PATH = "/__review-harness/";
const HARNESS_URL = harnessUrl(HARNESS_PATH);

export type { BuiltHarness };

export function buildHarness(minify = true): Promise<BuiltHarness> {
  return buildHarnessPage("review", { root: resolve(here, "harness"), minify });
}

export interface HarnessPage {
  context: BrowserContext;
  page: Page;
}

/** Opens the harness at a window size; every toast shown is kept in `window.__toasts`. */
export async function openHarness(
  browser: Browser,
  built: BuiltHarness,
  viewport = { width: 1480, height: 940 },
  options: { fakeClock?: boolean } = {},
): Promise<HarnessPage> {
  const context = await browser.newContext({ locale: "en-GB", viewport });
  await serveHarness(context, built, HARNESS_PATH);
  await context.addInitScript(() => {
    const seen: string[] = [];
    (window as unknown as { __toasts: string[] }).__toasts = seen;
    new MutationObserver(() => {
      for (const node of document.querySelectorAll(".toast-text")) {
        const text = node.textContent ?? "";
        if (seen.at(-1) !== text) seen.push(text);
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const page = await context.newPage();
  if (options.fakeClock) await page.clock.install();
  await page.goto(`${HARNESS_URL}index.html`);
  await page.waitForFunction(() => typeof (window as unknown as { __open?: unknown }).__open === "function");
  return { context, page };
}

/** A record as the harness takes it: any JSON the shell could hold. */
export type RecordJson = Record<string, unknown>;

/** Queues a record (the sample when none is given) and opens its review; answers its id. */
export function openReview(page: Page, record?: RecordJson): Promise<string> {
  return page.evaluate((r) => (window as unknown as { __open(v?: unknown): string }).__open(r ?? undefined), record ?? null);
}

export interface RowJson {
  key: string;
  text: string;
  tag: string;
  cat: string;
  status: string;
  dead?: boolean;
  prov: string;
  occ: number;
  junk?: boolean;
}

export function tableNow(page: Page): Promise<RowJson[]> {
  return page.evaluate(() => (window as unknown as { __record(): { entities?: RowJson[] } }).__record().entities ?? []);
}

export function toastsSeen(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __toasts: string[] }).__toasts.slice());
}

export function lastToast(page: Page): Promise<string | undefined> {
  return toastsSeen(page).then((all) => all.at(-1));
}
