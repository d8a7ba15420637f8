// Builds the review harness page once per test file and serves it on the preview's own origin by
// routing, so the browser sees the app's origin and no second server is needed.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { build } from "vite";
import { modelPin, windowRuntime } from "../../vite.config.ts";
import { PAGE_URL } from "../support/paths";

const here = dirname(fileURLToPath(import.meta.url));
const HARNESS_PATH = "/__review-harness/";
const HARNESS_URL = new URL(HARNESS_PATH, PAGE_URL).href;

export interface BuiltHarness {
  dir: string;
  dispose(): void;
}

export async function buildHarness(minify = true): Promise<BuiltHarness> {
  const dir = mkdtempSync(join(tmpdir(), "review-harness-"));
  // The test runner sets NODE_ENV=test; the page is built as it ships, with React's production build.
  const runnerEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = "production";
  try {
    await buildPage(dir, minify);
  } finally {
    process.env.NODE_ENV = runnerEnv;
  }
  return { dir, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}

async function buildPage(dir: string, minify: boolean): Promise<void> {
  await build({
    configFile: false,
    root: resolve(here, "harness"),
    base: "./",
    logLevel: "warn",
    define: { __MODEL_PIN__: JSON.stringify(modelPin()), __WINDOW_RUNTIME__: JSON.stringify(windowRuntime()) },
    build: { outDir: dir, emptyOutDir: true, target: "es2022", sourcemap: false, minify },
  });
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
  await context.route(`${HARNESS_URL}**`, async (route) => {
    const path = new URL(route.request().url()).pathname.slice(HARNESS_PATH.length) || "index.html";
    const file = normalize(join(built.dir, path));
    if (!file.startsWith(built.dir)) return route.fulfill({ status: 404 });
    await route.fulfill({ path: file });
  });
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
