// The network statement in a browser: opened from the top bar's pill, closed by Escape and by a click
// outside it, its Model row from the start-up check and its runtime row from the build.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { windowRuntime } from "../../vite.config.ts";
import { RESULTS_DIR } from "../support/paths";
import { buildHarness, openHarness, shellState, type BridgeScript, type BuiltHarness, type HarnessPage } from "./settingsHarness";

let browser: Browser;
let built: BuiltHarness;
const opened: HarnessPage[] = [];

beforeAll(async () => {
  [built, browser] = await Promise.all([buildHarness(), launchBrowser()]);
});

afterAll(async () => {
  for (const { context } of opened) await context.close();
  await browser?.close();
  built?.dispose();
});

async function open(bridge?: BridgeScript): Promise<Page> {
  const harness = await openHarness(browser, built, { route: "about", bridge });
  opened.push(harness);
  return harness.page;
}

const NAME = "Network activity — the complete record";
const pill = (page: Page) => page.getByRole("button", { name: "0 outbound connections from this app" });
const panel = (page: Page) => page.getByRole("dialog", { name: NAME });
// The runtime row names the runtime the page was built for.
const RUNTIME_TEXT =
  windowRuntime() === "webview2"
    ? "Microsoft Edge WebView2 contacts Microsoft once at launch. Not ours, not suppressible, and no document content reaches it — block msedgewebview2.exe outbound if your policy needs that."
    : "WebKitGTK draws this window and makes no connection of its own — there is nothing of the runtime’s to block.";
const MODEL_PATH = "/home/ada/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf";

describe("the network statement panel", () => {
  it("opens from the pill with its four rows and stays open on a click inside", async () => {
    const page = await open();
    await pill(page).click();
    await panel(page).waitFor();
    expect(await panel(page).getByRole("heading").textContent()).toBe(NAME);
    const rows = await panel(page).locator(".netrow").evaluateAll((all) => all.map((r) => [r.querySelector("dt")?.textContent, r.querySelector("dd")?.textContent]));
    expect(rows).toEqual([
      ["This session", "0 outbound connections from Velmora Redact"],
      ["Model", "Dev server session — model status shows in the app window"],
      ["Model traffic", "127.0.0.1:49331 only — an address that cannot leave this machine, by definition"],
      ["Window runtime", RUNTIME_TEXT],
    ]);
    expect(await panel(page).locator(".netpanel-note").textContent()).toMatch(/^Reading and redacting never touch the network\./);
    const box = await panel(page).boundingBox();
    expect(box && Math.round(box.width)).toBe(420);
    expect(box && Math.round(1480 - (box.x + box.width))).toBe(20);

    await panel(page).locator(".netpanel-note").click();
    expect(await panel(page).count()).toBe(1);
    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "network-panel-1480x940.png") });
  });

  it("is matched by the About card's Network row: nothing is fetched, the model file included", async () => {
    const page = await open();
    const rows = await page.locator(".about-card .srow").evaluateAll((all) =>
      all.map((r) => [r.querySelector(".srow-label")?.textContent, r.querySelector(".srow-value")?.textContent]),
    );
    expect(rows.find(([label]) => label === "Network")).toEqual([
      "Network",
      "none — ever: the model file is one you fetched yourself and choose on the first-run screen",
    ]);
    expect(await page.locator(".about-screen").textContent()).not.toMatch(/download/i);
  });

  it.each([
    ["Escape", (page: Page) => page.keyboard.press("Escape")],
    ["a click outside", (page: Page) => page.locator("main.content").click({ position: { x: 40, y: 600 } })],
    ["the pill again", (page: Page) => pill(page).click()],
  ])("closes on %s", async (_, close) => {
    const page = await open();
    await pill(page).click();
    await panel(page).waitFor();
    await close(page);
    await expect.poll(() => panel(page).count()).toBe(0);
    expect((await shellState(page)).networkOpen).toBe(false);
  });

  it.each([
    [
      "a found model file",
      { model_check: { value: { found: true, path: MODEL_PATH, verdict: { state: "unchecked" }, searched: [MODEL_PATH] } }, server_start: "hold" } as BridgeScript,
      `Reusing local weights — ${MODEL_PATH}`,
    ],
    [
      "a missing model file",
      { model_check: { value: { found: false, path: null, verdict: { state: "unchecked" }, searched: [MODEL_PATH] } } } as BridgeScript,
      "Not found yet — choose the copy you fetched yourself on the first-run screen, or place gemma-4-E2B_q4_0-it.gguf in a models folder; the app downloads nothing",
    ],
  ])("inside the host, names the model row by the start-up check for %s", async (_, bridge, text) => {
    const page = await open(bridge);
    await pill(page).click();
    await expect.poll(() => panel(page).locator('[data-row="model"]').textContent()).toBe(text);
  });
});
