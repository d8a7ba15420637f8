// The settings screen in a browser: protected terms end to end through the page's storage, the inert
// controls, and the Engine card as the host's answers and the engine status make it.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { RESULTS_DIR } from "../support/paths";
import { bridgeCalls, buildHarness, openHarness, type BridgeScript, type BuiltHarness, type HarnessPage } from "./settingsHarness";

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

async function open(options: Parameters<typeof openHarness>[2] = {}): Promise<Page> {
  const harness = await openHarness(browser, built, options);
  opened.push(harness);
  return harness.page;
}

const stored = (page: Page) => page.evaluate(() => localStorage.getItem("velmora-red.protected-terms"));
const chips = (page: Page) => page.locator(".term-chip .term-text").allTextContents();
const field = (page: Page) => page.getByRole("textbox", { name: "Add a protected term" });
const alertText = (page: Page) => page.getByRole("alert").textContent();

describe("protected terms", () => {
  it("refuses ‘acme’ while ‘ACME’ is listed, keeping the list and the field", async () => {
    const page = await open({ protectedTerms: ["ACME"] });
    await field(page).fill("acme");
    await field(page).press("Enter");
    expect(await alertText(page)).toBe("✗ Already in your list — terms match ignoring case.");
    expect(await field(page).getAttribute("aria-invalid")).toBe("true");
    expect(await field(page).inputValue()).toBe("acme");
    expect(await chips(page)).toEqual(["ACME"]);
    expect(JSON.parse((await stored(page)) ?? "null")).toEqual(["ACME"]);
    // Typing clears the error.
    await field(page).press("s");
    expect(await page.getByRole("alert").count()).toBe(0);
    expect(await field(page).getAttribute("aria-invalid")).toBeNull();
  });

  it("stores a term with runs of spaces as single spaces, trimmed, by the Add button", async () => {
    const page = await open();
    expect(await page.getByText("None yet — anything you add is stored on this machine only.").count()).toBe(1);
    const add = page.getByRole("button", { name: "Add", exact: true });
    expect(await add.isDisabled()).toBe(true);
    await field(page).fill("   Project     Lantern   ");
    await add.click();
    expect(await chips(page)).toEqual(["Project Lantern"]);
    expect(await field(page).inputValue()).toBe("");
    expect(JSON.parse((await stored(page)) ?? "null")).toEqual(["Project Lantern"]);
  });

  it.each([
    ["ab", "✗ Too short — a protected term needs at least 3 characters, or it matches almost anything."],
    ["4471", "✗ Numbers and symbols alone are too collision-prone — include a word (“Matter 4471”), or mark the number in the review table instead."],
  ])("refuses ‘%s’ with an alert and stores nothing", async (term, message) => {
    const page = await open();
    await field(page).fill(term);
    await field(page).press("Enter");
    expect(await alertText(page)).toBe(message);
    expect(await stored(page)).toBeNull();
  });

  it("warns about a single ordinary word, marks its chip broad, removes it and keeps the rest across a reload", async () => {
    const page = await open({ protectedTerms: ["Project Lantern"] });
    await field(page).fill("Orchid");
    const warning = page.locator(".terms-warning");
    expect(await warning.textContent()).toBe(
      "⚠ “Orchid” is a single ordinary word — it is hidden where it is capitalised, and in plain prose (“the orchid of the curve”) only once you mark its row “Also lower case” in the review. It still gets marked, but every document will ask you to confirm it before the export unlocks.",
    );
    await field(page).press("Enter");
    expect(await warning.count()).toBe(0);
    const orchid = page.locator(".term-chip", { hasText: "Orchid" });
    expect(await orchid.locator(".term-broad").textContent()).toBe("broad");
    expect(await orchid.getAttribute("title")).toBe("“Orchid” is a single word — marked everywhere it appears capitalised, and each document asks you to confirm it");
    const lantern = page.locator(".term-chip", { hasText: "Project Lantern" });
    expect(await lantern.locator(".term-broad").count()).toBe(0);
    expect(await lantern.getAttribute("title")).toBe("“Project Lantern” is matched as whole words where it is capitalised — in lower case once you mark its row “Also lower case”");

    await field(page).fill("Kestrel Holdings");
    await field(page).press("Enter");
    const remove = page.getByRole("button", { name: "Remove Project Lantern" });
    expect(await remove.getAttribute("title")).toBe("Remove “Project Lantern”");
    await remove.click();
    expect(await chips(page)).toEqual(["Orchid", "Kestrel Holdings"]);

    await page.reload();
    await page.waitForFunction(() => "__harness" in window);
    expect(await chips(page)).toEqual(["Orchid", "Kestrel Holdings"]);
    expect(JSON.parse((await stored(page)) ?? "null")).toEqual(["Orchid", "Kestrel Holdings"]);
  });
});

describe("inert controls", () => {
  it("stay as drawn when clicked, with their tooltip", async () => {
    const page = await open();
    const pressed = () =>
      page.locator(".segmented").evaluateAll((groups) =>
        groups.map((g) => [g.getAttribute("aria-label"), [...g.querySelectorAll("button")].filter((b) => b.getAttribute("aria-pressed") === "true").map((b) => b.textContent)]),
      );
    const before = await pressed();
    expect(before).toEqual([
      ["Save to", ["Next to original"]],
      ["Read-throughs", ["2"]],
      ["Keep history", ["On"]],
      ["Theme", ["Light"]],
    ]);
    for (const name of ["A fixed folder…", "3", "Off", "Dark", "System"]) {
      const button = page.getByRole("button", { name, exact: true });
      expect(await button.isDisabled()).toBe(true);
      await button.click({ force: true });
    }
    expect(await pressed()).toEqual(before);
    const titles = await page.locator(".segmented").evaluateAll((groups) => groups.map((g) => g.getAttribute("title")));
    expect(new Set(titles)).toEqual(new Set(["Arrives at v0.2 — not wired yet"]));
  });
});

const PIN_SHORT = /^\([0-9A-F]{8}…[0-9A-F]{6}\)$/;
const FOUND = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789FEDCBA";
const MODEL_PATH = "/home/ada/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf";
const SEARCHED = ["/home/ada/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf", "/home/ada/.local/share/Velmora Red/models/gemma-4-E2B_q4_0-it.gguf"];
const LOOKED = ["/opt/velmora/llama-server", "/opt/velmora/binaries/llama-server", "or set VELMO_LLAMA_SERVER to the full path of llama-server"];
const found = (verdict: unknown) => ({ value: { found: true, path: MODEL_PATH, verdict, searched: SEARCHED } });
const HEALTHY = { value: { running: true, healthy: true, port: 49331, adopted: false, model: { state: "verified" } } };
const ADOPTED = { value: { running: false, healthy: true, port: 49331, adopted: true, model: { state: "unchecked" } } };

const row = (page: Page, name: string) => page.locator(`[data-row="${name}"]`);

describe("the Engine card inside the host", () => {
  it("shows the verified fingerprint, the model path and the engine program found", async () => {
    const page = await open({
      bridge: {
        model_check: found({ state: "unchecked" }),
        model_check_verified: found({ state: "verified" }),
        engine_locations: { value: { port: 49331, found: "/opt/velmora/llama-server", looked: LOOKED } },
        server_start: HEALTHY,
      },
    });
    await expect.poll(() => row(page, "fingerprint").textContent()).toMatch(/^matches the pin — checked byte for byte on this machine \(/);
    expect(await row(page, "fingerprint").locator(".mono-small").textContent()).toMatch(PIN_SHORT);
    expect(await row(page, "model-file").textContent()).toBe(MODEL_PATH);
    expect(await row(page, "engine-program").textContent()).toBe("/opt/velmora/llama-server");
    const calls = await bridgeCalls(page);
    // The start-up check asks without verification, the screen with it, in whichever order they mount.
    expect(calls.filter((c) => c.cmd === "model_check").map((c) => c.args.verify).sort()).toEqual([false, true]);
    expect(calls.filter((c) => c.cmd === "engine_locations")).toHaveLength(1);
  });

  it("shows a mismatch with the found digest and, without an engine program, every path tried and the port", async () => {
    const page = await open({
      bridge: {
        model_check: found({ state: "unchecked" }),
        model_check_verified: found({ state: "mismatch", found: FOUND }),
        engine_locations: { value: { port: 49331, found: null, looked: LOOKED } },
        server_start: { error: { kind: "nobinary", looked: LOOKED } },
      },
    });
    await expect.poll(() => row(page, "fingerprint").textContent()).toBe(
      "DOES NOT match the pin — this file was refused and will not be loaded (found 01234567…FEDCBA)",
    );
    const program = row(page, "engine-program");
    await program.waitFor();
    expect(await program.locator(".engine-looked-path").allTextContents()).toEqual(LOOKED);
    expect(await program.textContent()).toBe(
      "none installed. v0.1 does not bundle one — install llama.cpp's llama-server and either place it at one of these paths or point VELMO_LLAMA_SERVER at it:" +
        LOOKED.join("") +
        "Already running one yourself? Have it listen on 127.0.0.1:49331 and Velmora Redact will use it.",
    );
    expect(await program.locator("code").allTextContents()).toEqual(["llama-server", "VELMO_LLAMA_SERVER"]);
  });

  it("keeps the no-answer texts while the host has not answered", async () => {
    const page = await open({
      bridge: { model_check: { value: { found: false, path: null, verdict: { state: "unchecked" }, searched: SEARCHED } }, model_check_verified: "hold", engine_locations: "hold" },
    });
    await expect.poll(() => row(page, "status").textContent()).toBe("Not running — the model file is missing (see the Model file row)");
    expect(await row(page, "fingerprint").textContent()).toBe("not checked yet");
    expect(await row(page, "model-file").textContent()).toBe("not found yet — the app will tell you how to get it on first run");
    expect(await row(page, "engine-program").count()).toBe(0);
  });

  it("shows the adopted note only while the engine is one the user started", async () => {
    const page = await open({ bridge: { model_check: found({ state: "unchecked" }), server_start: ADOPTED } });
    await expect.poll(() => row(page, "status").textContent()).toBe(
      "Running — a model server you started. Velmora Redact did not verify which weights it loaded.",
    );
    expect(await page.locator(".engine-adopted").textContent()).toMatch(/^You started this model server yourself/);
  });
});

const STATUS_SCRIPTS: [string, BridgeScript, string, boolean][] = [
  ["checking", { model_check: "hold" }, "Checking…", false],
  ["starting", { model_check: found({ state: "unchecked" }), server_start: "hold" }, "Starting — loading the model…", false],
  ["ready", { model_check: found({ state: "unchecked" }), server_start: HEALTHY }, "Running — working entirely inside this computer", false],
  ["adopted", { model_check: found({ state: "unchecked" }), server_start: ADOPTED }, "Running — a model server you started. Velmora Redact did not verify which weights it loaded.", false],
  [
    "offline",
    { model_check: found({ state: "unchecked" }), server_start: { error: { kind: "spawn", error: "exec: permission denied" } } },
    "Not running — Retry starts it again; the fixed rules still run meanwhile",
    true,
  ],
  [
    "nomodel",
    { model_check: { value: { found: false, path: null, verdict: { state: "unchecked" }, searched: SEARCHED } } },
    "Not running — the model file is missing (see the Model file row)",
    true,
  ],
  [
    "nobinary",
    { model_check: found({ state: "unchecked" }), server_start: { error: { kind: "nobinary", looked: LOOKED } } },
    "Not running — no llama-server executable found. v0.1 does not bundle one; Settings → Engine lists the folders searched.",
    true,
  ],
  [
    "refused",
    { model_check: found({ state: "unchecked" }), server_start: { error: { kind: "refused", verdict: { state: "mismatch", found: FOUND }, message: "refused" } } },
    "Refused — the model file does not match the pinned SHA-256 and was not loaded (see the Model file row)",
    true,
  ],
];

describe("the Status row", () => {
  it.each(STATUS_SCRIPTS)("reads %s and offers Retry only after a failure", async (_, bridge, text, retry) => {
    const page = await open({ bridge });
    await expect.poll(() => row(page, "status").textContent()).toBe(text);
    const button = page.locator(".engine-status").getByRole("button", { name: "Retry" });
    expect(await button.count()).toBe(retry ? 1 : 0);
    if (!retry) return;
    // Retry is the shell's: the whole check runs again, asking for the model file anew.
    await button.click();
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.cmd === "model_check" && c.args.verify === false).length).toBe(2);
    await expect.poll(() => row(page, "status").textContent()).toBe(text);
  });
});

describe("the developer preview", () => {
  it("asks the host nothing and says what the preview does not do", async () => {
    const page = await open();
    expect(await row(page, "fingerprint").textContent()).toBe("the developer preview does not verify weights");
    expect(await row(page, "model-file").textContent()).toBe("handled automatically in the developer preview");
    expect(await row(page, "engine-program").count()).toBe(0);
    await expect.poll(() => row(page, "status").textContent(), { timeout: 15_000 }).toBe("Not running (developer preview — start the local model server, then Retry)");
  });

  it("opens the first-run screen from the Engine card and returns to the app from it", async () => {
    const page = await open();
    await page.getByRole("button", { name: "View first-run setup" }).click();
    await page.getByRole("heading", { name: "First-run setup" }).waitFor();
    expect(await page.locator(".sha").textContent()).toMatch(/^gemma-4-E2B_q4_0-it\.gguf · sha256 [0-9A-F]{12}…[0-9A-F]{9}$/);
    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "setup-1480x940.png") });
    await page.getByRole("button", { name: "Back to the app" }).click();
    await page.getByRole("heading", { name: "Redact — step 1" }).waitFor();
  });
});

describe("layout", () => {
  it("puts the Engine card at the right of four cards, and in the middle of one column at 1100 pixels", async () => {
    const page = await open({
      protectedTerms: ["Project Lantern", "Orchid", "Kestrel Holdings"],
      bridge: {
        ...STATUS_SCRIPTS[6][1],
        model_check_verified: found({ state: "verified" }),
        engine_locations: { value: { port: 49331, found: null, looked: LOOKED } },
      },
    });
    await expect.poll(() => row(page, "status").textContent()).toBe(STATUS_SCRIPTS[6][2]);
    await row(page, "engine-program").waitFor();
    const order = () =>
      page.locator(".settings-grid > .scard").evaluateAll((cards) =>
        cards.map((c) => {
          const box = c.getBoundingClientRect();
          return { title: c.querySelector(".scard-title")?.firstChild?.textContent, x: Math.round(box.left), y: Math.round(box.top) };
        }),
      );
    const wide = await order();
    const engine = wide.find((c) => c.title === "Engine")!;
    const left = wide.filter((c) => c.title !== "Engine");
    expect(left.map((c) => c.title)).toEqual(["Protected terms", "Redaction", "History", "Appearance"]);
    expect(new Set(left.map((c) => c.x)).size).toBe(1);
    expect(engine.x).toBeGreaterThan(left[0].x);
    expect(engine.y).toBe(left[0].y);
    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "settings-1480x940.png") });

    await page.setViewportSize({ width: 1100, height: 940 });
    const narrow = await order();
    expect([...narrow].sort((a, b) => a.y - b.y).map((c) => c.title)).toEqual(["Protected terms", "Redaction", "Engine", "History", "Appearance"]);
    expect(new Set(narrow.map((c) => c.x)).size).toBe(1);
  });
});
