// The secondary screens on a harness page (see support/harnessPage.ts), whose local storage is the
// app's, with the host bridge scripted at its boundary when a test asks for it.
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { buildHarnessPage, harnessUrl, serveHarness, type BuiltHarness } from "../support/harnessPage";
import { ENGINE_URL } from "../support/paths";

const here = dirname(fileURLToPath(import.meta.url));
const HARNESS_PATH = "/__settings-harness/";
export const HARNESS_URL = harnessUrl(HARNESS_PATH);

export type { BuiltHarness };

export function buildHarness(): Promise<BuiltHarness> {
  // The application icon and the other files served beside the page.
  return buildHarnessPage("settings", { root: resolve(here, "harness"), publicDir: resolve(here, "../../public") });
}

/** One command's scripted answer: a value, a failure, or no answer at all. */
export type Answer = { value: unknown } | { error: unknown } | "hold";

/** What the stand-in host bridge answers, by command (model_check split by its verify flag). */
export interface BridgeScript {
  model_check?: Answer;
  model_check_verified?: Answer;
  engine_locations?: Answer;
  server_start?: Answer;
  server_status?: Answer;
}

export interface BridgeCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface OpenOptions {
  /** Replace the host bridge at its boundary; without it the page runs as in developer preview. */
  bridge?: BridgeScript;
  route?: string;
  protectedTerms?: string[];
  viewport?: { width: number; height: number };
}

export interface HarnessPage {
  context: BrowserContext;
  page: Page;
}

export async function openHarness(browser: Browser, built: BuiltHarness, options: OpenOptions = {}): Promise<HarnessPage> {
  const context = await browser.newContext({ locale: "en-GB", viewport: options.viewport ?? { width: 1480, height: 940 } });
  await serveHarness(context, built, HARNESS_PATH);
  // Nothing answers on the engine port here, whatever else runs on this machine.
  await context.route(`${ENGINE_URL}/**`, (route) => route.abort("connectionrefused"));
  if (options.protectedTerms) {
    await context.addInitScript((value) => {
      if (localStorage.getItem("velmora-red.protected-terms") === null) localStorage.setItem("velmora-red.protected-terms", value);
    }, JSON.stringify(options.protectedTerms));
  }
  if (options.bridge) {
    await context.addInitScript((script: BridgeScript) => {
      const calls: BridgeCall[] = [];
      (window as unknown as { __bridgeCalls: BridgeCall[] }).__bridgeCalls = calls;
      const handler = {
        postMessage(message: { cmd: string; args: Record<string, unknown> }) {
          calls.push({ cmd: message.cmd, args: message.args });
          const key = message.cmd === "model_check" && message.args.verify ? "model_check_verified" : message.cmd;
          const answer = (script as Record<string, Answer | undefined>)[key];
          if (answer === "hold") return new Promise<string>(() => undefined);
          if (answer && "value" in answer) return Promise.resolve(JSON.stringify({ ok: true, value: answer.value }));
          const error = answer && "error" in answer ? answer.error : `${message.cmd}: not offered by this test`;
          return Promise.resolve(JSON.stringify({ ok: false, error }));
        },
      };
      Object.defineProperty(window, "webkit", { value: { messageHandlers: { velmora: handler } }, configurable: true });
    }, options.bridge);
  }
  const page = await context.newPage();
  await page.goto(`${HARNESS_URL}index.html?route=${options.route ?? "settings"}`);
  await page.waitForFunction(() => "__harness" in window);
  return { context, page };
}

export function bridgeCalls(page: Page): Promise<BridgeCall[]> {
  return page.evaluate(() => (window as unknown as { __bridgeCalls: BridgeCall[] }).__bridgeCalls.slice());
}

/** Adds records to the shell's queue as the processing loop would hold them. */
export function appendRecords(page: Page, records: Record<string, unknown>[]): Promise<void> {
  return page.evaluate((r) => (window as unknown as { __harness: { append(r: unknown[]): void } }).__harness.append(r), records);
}

export function patchRecord(page: Page, id: string, patch: Record<string, unknown>): Promise<void> {
  return page.evaluate(([i, p]) => (window as unknown as { __harness: { patch(i: string, p: unknown): void } }).__harness.patch(i, p), [id, patch] as const);
}

export function shellState(page: Page): Promise<{ route: string; step: number; selected: string | null; networkOpen: boolean }> {
  return page.evaluate(() => (window as unknown as { __harness: { state(): never } }).__harness.state());
}
