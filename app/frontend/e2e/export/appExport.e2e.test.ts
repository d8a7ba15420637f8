// The export screen and the bulk bar inside the application page itself, in developer preview:
// the sample opened on the export step, then a bundle of the sample and an unreviewed drop.
import { readFileSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { dropOn, launchBrowser, openPage, type OpenPage } from "../support/browser";
import { textFile } from "../support/fixtures";
import { readZip } from "./exportHarness";

let browser: Browser;
let open: OpenPage;
let page: Page;

beforeAll(async () => {
  browser = await launchBrowser();
  open = await openPage(browser, { search: "?sample=export" });
  page = open.page;
  await open.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
});

afterAll(async () => {
  await open?.context.close();
  await browser?.close();
});

const KEPT_SAMPLE_NAMES = ["Mira Halvorsen", "Tobias Wrenfield", "Corvane", "Ostrel", "UEN 201904417K", "6555 0142"];

describe("the sample on the export step", () => {
  it("opens on the full screen with the sample row and its counts", async () => {
    await page.locator(".export-screen").waitFor();
    expect(await page.locator(".export-screen h1").innerText()).toBe("Export");
    expect(await page.locator('[data-row="sample"]').innerText()).toBe("⚠ Sample document — entities come from the demo set");
    expect(await page.locator('[data-row="summary"]').innerText()).toMatch(/^14 found\. You redacted 11 of them, in \d+ places\. 3 left readable\.$/);
    expect(await page.locator('[data-row="check"]').innerText()).toBe(
      "✓ Double-checked: every name you chose to redact is gone from this copy — the 3 you left readable are still in it, on purpose",
    );
  });

  it("copies and saves the same redacted text, with no kept name in it", async () => {
    await page.getByRole("button", { name: "Copy redacted text" }).click();
    await expect.poll(() => page.locator(".xdock .btn-primary").innerText()).toBe("Copied ✓ — paste it anywhere");
    const copied = await page.evaluate(() => navigator.clipboard.readText());

    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save as file…" }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe("sample-nda.redacted.txt");
    const saved = readFileSync((await file.path())!, "utf8");
    expect(saved).toBe(copied);
    expect(saved).toContain("[PERSON-1]");
    for (const name of KEPT_SAMPLE_NAMES) expect(saved).not.toContain(name);
    await expect.poll(() => page.locator('[data-row="saved"]').innerText()).toBe("Saved: sample-nda.redacted.txt");
  });
});

describe("the bulk bar on the queue", () => {
  it("appears from two records and bundles the sample while holding back the unreviewed drop", async () => {
    await page.getByRole("button", { name: "Done — start another document →" }).click();
    await page.locator(".queue-screen").waitFor();
    expect(await page.locator(".bulkbar").count()).toBe(0);

    await dropOn(page, ".dropbar", [textFile("notes.txt")]);
    await expect.poll(() => page.locator(".bulkbar-counts").textContent(), { timeout: 30_000 }).toBe("1 of 2 ready · 1 will be held back");
    expect(await page.locator(".bulkbar-held li").allInnerTexts()).toEqual(["notes.txt — not reviewed — nobody has walked its entity table yet"]);

    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save bundle (.zip)" }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe("redacted-documents.zip");
    const zip = readZip(new Uint8Array(readFileSync((await file.path())!)));
    expect(zip.names).toEqual(["MANIFEST.txt", "redacted/sample-nda.redacted.txt"]);
    expect(zip.texts["MANIFEST.txt"]).toContain("\n  notes.txt — not reviewed — nobody has walked its entity table yet\n");
    expect(zip.texts["MANIFEST.txt"]).toContain("1 document in this archive, 1 held back.");
    await expect
      .poll(() => page.locator(".bulkbar [role=status]").innerText())
      .toBe("✓ 1 redacted document saved to redacted-documents.zip · 1 held back, listed in MANIFEST.txt. The name key is not in this archive.");
  });
});
