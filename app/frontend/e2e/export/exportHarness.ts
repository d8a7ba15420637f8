// The export screen and the bulk bar on a harness page (see support/harnessPage.ts), with the host
// bridge replaced at its boundary when a test asks for it.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { buildHarnessPage, harnessUrl, serveHarness, type BuiltHarness } from "../support/harnessPage";
import { PAGE_URL } from "../support/paths";

const here = dirname(fileURLToPath(import.meta.url));
const HARNESS_PATH = "/__export-harness/";
const SAVE_PATH = "/save/";
export const HARNESS_URL = harnessUrl(HARNESS_PATH);

export type { BuiltHarness };

export function buildHarness(): Promise<BuiltHarness> {
  return buildHarnessPage("export", { root: resolve(here, "harness") });
}

/** What the page's stand-in host bridge answers; changed between steps through `setBridge`. */
export interface BridgeSetup {
  /** The dialog's answer: a path, null for a cancelled dialog, or "hold" to wait for `releaseDialog`. */
  dialog: string | null | "hold";
  /** When set, every write fails with this text, as the host's file commands do. */
  writeError?: string;
}

export interface BridgeCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface OpenOptions {
  /** Replace the host bridge at its boundary; without it the page runs as in developer preview. */
  bridge?: BridgeSetup;
  /** "refuse": the asynchronous clipboard rejects; "broken": the copy command throws as well. */
  clipboard?: "grant" | "refuse" | "broken";
  /** Install a controllable clock before the page loads. */
  fakeClock?: boolean;
  /** The browser's time zone; the page's own stamps must not depend on it. */
  timezoneId?: string;
}

export interface HarnessPage {
  context: BrowserContext;
  page: Page;
}

export async function openHarness(browser: Browser, built: BuiltHarness, options: OpenOptions = {}): Promise<HarnessPage> {
  const context = await browser.newContext({
    locale: "en-GB",
    viewport: { width: 1280, height: 1000 },
    acceptDownloads: true,
    timezoneId: options.timezoneId,
  });
  await serveHarness(context, built, HARNESS_PATH);
  if (options.clipboard === "grant" || options.clipboard === undefined) {
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(PAGE_URL).origin });
  } else {
    await context.addInitScript((broken: boolean) => {
      const refused = () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
      Object.defineProperty(navigator, "clipboard", { value: { writeText: refused, readText: refused }, configurable: true });
      // Records what the copy command was asked to copy: the selected field's text.
      const copied: string[] = [];
      (window as unknown as { __commandCopies: string[] }).__commandCopies = copied;
      document.execCommand = (command: string) => {
        if (broken) throw new Error("copy command unavailable");
        const field = document.activeElement as HTMLTextAreaElement | null;
        if (command === "copy" && field) copied.push(field.value.slice(field.selectionStart, field.selectionEnd));
        return true;
      };
    }, options.clipboard === "broken");
  }
  if (options.bridge) {
    await context.addInitScript((setup: BridgeSetup) => {
      type State = BridgeSetup & { calls: BridgeCall[]; release?: (path: string | null) => void };
      const state: State = { ...setup, calls: [] };
      (window as unknown as { __bridge: State }).__bridge = state;
      const reply = (value: unknown) => JSON.stringify({ ok: true, value });
      const fail = (error: unknown) => JSON.stringify({ ok: false, error });
      const handler = {
        async postMessage(message: { cmd: string; args: Record<string, unknown> }) {
          state.calls.push({ cmd: message.cmd, args: message.args });
          if (message.cmd === "dialog_save") {
            if (state.dialog !== "hold") return reply(state.dialog);
            return new Promise<string>((resolve) => {
              state.release = (path) => resolve(reply(path));
            });
          }
          if (message.cmd === "write_text_file") return state.writeError ? fail(state.writeError) : reply(null);
          // The bytes then come as a post to this path, answered by the route below.
          if (message.cmd === "save_upload") return reply({ path: `/save/${state.calls.length}` });
          return fail(`${message.cmd}: not offered by this test`);
        },
      };
      Object.defineProperty(window, "webkit", { value: { messageHandlers: { velmora: handler } }, configurable: true });
    }, options.bridge);
    // A post of a file's bytes is noted in the page's calls as "save_post", with the bytes as numbers,
    // and answered as the host does: the write's reply text.
    await context.route(`**${SAVE_PATH}*`, async (route) => {
      const page = route.request().frame().page();
      const bytes = [...(route.request().postDataBuffer() ?? Buffer.alloc(0))];
      const path = new URL(route.request().url()).pathname;
      const writeError = await page.evaluate(
        ([p, b]) => {
          const state = (window as unknown as { __bridge: BridgeSetup & { calls: BridgeCall[] } }).__bridge;
          state.calls.push({ cmd: "save_post", args: { path: p, bytes: b } });
          return state.writeError;
        },
        [path, bytes] as const,
      );
      await route.fulfill({
        status: 200,
        contentType: "application/json",
        body: JSON.stringify(writeError ? { ok: false, error: writeError } : { ok: true, value: null }),
      });
    });
  }
  const page = await context.newPage();
  if (options.fakeClock) await page.clock.install();
  await page.goto(`${HARNESS_URL}index.html`);
  await page.waitForFunction(() => typeof (window as unknown as { __show?: unknown }).__show === "function");
  return { context, page };
}

/** A record as the harness takes it: any JSON the shell could hold. */
export type RecordJson = Record<string, unknown>;

export function showExport(page: Page, record: RecordJson | null, actions: string[] = []): Promise<void> {
  return page.evaluate(([r, a]) => (window as unknown as { __show(v: unknown): void }).__show({ kind: "export", record: r, actions: a }), [record, actions] as const);
}

export function showBulk(page: Page, queue: RecordJson[]): Promise<void> {
  return page.evaluate((q) => (window as unknown as { __show(v: unknown): void }).__show({ kind: "bulk", queue: q }), queue);
}

export function actionsTaken(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __actions: string[] }).__actions.slice());
}

export async function setBridge(page: Page, setup: Partial<BridgeSetup>): Promise<void> {
  await page.evaluate((s) => {
    Object.assign((window as unknown as { __bridge: object }).__bridge, s);
  }, setup);
}

export function bridgeCalls(page: Page): Promise<BridgeCall[]> {
  return page.evaluate(() => (window as unknown as { __bridge: { calls: BridgeCall[] } }).__bridge.calls.slice());
}

export function releaseDialog(page: Page, path: string | null): Promise<void> {
  return page.evaluate((p) => (window as unknown as { __bridge: { release(p: string | null): void } }).__bridge.release(p), path);
}

/** Reads a ZIP archive with Python's zipfile: entry names in order and each entry's text. */
export function readZip(bytes: Uint8Array): { names: string[]; texts: Record<string, string>; bad: string | null } {
  const dir = mkdtempSync(join(tmpdir(), "export-zip-"));
  try {
    const file = join(dir, "archive.zip");
    writeFileSync(file, bytes);
    const script = [
      "import json, sys, zipfile",
      "z = zipfile.ZipFile(sys.argv[1])",
      "names = z.namelist()",
      "print(json.dumps({'names': names, 'texts': {n: z.read(n).decode('utf-8') for n in names}, 'bad': z.testzip()}))",
    ].join("\n");
    return JSON.parse(execFileSync("python3", ["-c", script, file], { encoding: "utf8" }));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function readFileBytes(path: string): Uint8Array {
  return new Uint8Array(readFileSync(path));
}
