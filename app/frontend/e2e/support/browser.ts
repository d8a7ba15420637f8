import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { ENGINE_URL, PAGE_URL } from "./paths";

export async function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

const CORS = {
  "access-control-allow-origin": "*",
  "access-control-allow-methods": "GET, POST, OPTIONS",
  "access-control-allow-headers": "content-type",
};

export interface PageOptions {
  /** Relays engine requests and adds the cross-origin headers the stand-in does not send yet. */
  corsShim?: boolean;
  /** Protected terms stored before the page loads. */
  protectedTerms?: string[];
  search?: string;
  reducedMotion?: "reduce" | "no-preference";
  viewport?: { width: number; height: number };
}

export interface OpenPage {
  context: BrowserContext;
  page: Page;
  /** Every address the page asked for, to check it reached nothing but itself and the engine. */
  requests: string[];
}

export async function openPage(browser: Browser, options: PageOptions = {}): Promise<OpenPage> {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 1480, height: 940 },
    reducedMotion: options.reducedMotion ?? "no-preference",
    locale: "en-GB",
  });
  const requests: string[] = [];
  context.on("request", (request) => requests.push(request.url()));
  if (options.corsShim) {
    await context.route(`${ENGINE_URL}/**`, async (route) => {
      if (route.request().method() === "OPTIONS") return route.fulfill({ status: 204, headers: CORS });
      try {
        const answer = await route.fetch({ timeout: 0 });
        await route.fulfill({ response: answer, headers: { ...answer.headers(), ...CORS } });
      } catch {
        await route.abort("connectionrefused");
      }
    });
  }
  if (options.protectedTerms) {
    const terms = JSON.stringify(options.protectedTerms);
    await context.addInitScript((value) => localStorage.setItem("velmora-red.protected-terms", value), terms);
  }
  await context.addInitScript(() => {
    // Every toast text shown, since a later toast replaces an earlier one.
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
  await page.goto(`${PAGE_URL}${options.search ?? ""}`);
  return { context, page, requests };
}

/** A file or folder to drop, in the shape the page's drop walk reads. */
export type DropNode =
  | { name: string; bytes: Uint8Array; type?: string }
  | { name: string; children: DropNode[] }
  /** A file entry that fails to hand over its file. */
  | { name: string; unreadable: true };

type WireNode = { name: string; b64: string; type: string } | { name: string; children: WireNode[] } | { name: string; unreadable: true };

function toWire(node: DropNode): WireNode {
  if ("children" in node) return { name: node.name, children: node.children.map(toWire) };
  if ("unreadable" in node) return node;
  return { name: node.name, b64: Buffer.from(node.bytes).toString("base64"), type: node.type ?? "" };
}

/**
 * Drops files and folders on an element as the web view delivers them: items whose
 * `webkitGetAsEntry` gives file and folder entries, folders listed in one batch then an empty one.
 */
export async function dropOn(page: Page, selector: string, nodes: DropNode[]): Promise<void> {
  await page.locator(selector).evaluate((target, wire: WireNode[]) => {
    type Entry = Record<string, unknown>;
    const entryOf = (node: WireNode): Entry => {
      if ("children" in node) {
        return {
          name: node.name,
          isFile: false,
          isDirectory: true,
          createReader() {
            let listed = false;
            return {
              readEntries(ok: (entries: Entry[]) => void) {
                const batch = listed ? [] : node.children.map(entryOf);
                listed = true;
                setTimeout(() => ok(batch), 0);
              },
            };
          },
        };
      }
      if ("unreadable" in node) {
        return { name: node.name, isFile: true, isDirectory: false, file: (_ok: unknown, fail: (e: unknown) => void) => setTimeout(() => fail(new Error("gone")), 0) };
      }
      const bytes = Uint8Array.from(atob(node.b64), (c) => c.charCodeAt(0));
      const file = new File([bytes], node.name, { type: node.type });
      return { name: node.name, isFile: true, isDirectory: false, file: (ok: (f: File) => void) => setTimeout(() => ok(file), 0) };
    };
    const entries = wire.map(entryOf);
    const data = { items: entries.map((entry) => ({ webkitGetAsEntry: () => entry })), files: [], dropEffect: "none", types: ["Files"] };
    for (const type of ["dragenter", "dragover", "drop"]) {
      const event = new Event(type, { bubbles: true, cancelable: true });
      Object.defineProperty(event, "dataTransfer", { value: data });
      target.dispatchEvent(event);
    }
  }, nodes.map(toWire));
}

export function toastsSeen(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __toasts: string[] }).__toasts.slice());
}
