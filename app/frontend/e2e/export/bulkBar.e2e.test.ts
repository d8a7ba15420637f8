// The bulk export bar in a real browser: preview, held list, building, the archive read back with
// Python's zipfile, and the success and failure lines with their roles.
import { readFileSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import {
  bridgeCalls,
  buildHarness,
  openHarness,
  readZip,
  releaseDialog,
  setBridge,
  showBulk,
  type BuiltHarness,
  type HarnessPage,
  type OpenOptions,
  type RecordJson,
} from "./exportHarness";
import { doc, row } from "./records";

let built: BuiltHarness;
let browser: Browser;
let open: HarnessPage | undefined;

beforeAll(async () => {
  built = await buildHarness();
  browser = await launchBrowser();
});

afterEach(async () => {
  await open?.context.close();
  open = undefined;
});

afterAll(async () => {
  await browser?.close();
  built?.dispose();
});

async function pageWith(queue: RecordJson[], options: OpenOptions = {}): Promise<Page> {
  open = await openHarness(browser, built, options);
  await showBulk(open.page, queue);
  return open.page;
}

const UNREVIEWED = "not reviewed — nobody has walked its entity table yet";
const UNREAD_DECK = "could not be read — Slide decks aren’t supported yet.";
const UNVERIFIED = "verify-by-extraction failed — a listed span still appears in the redacted text";

// Two documents whose entry names collide ignoring case, one nobody reviewed, one whose kept text
// survives (the preview counts it, the archive holds it back) and one refused file.
const report = doc({ name: "Report.txt", text: "Mira Vos wrote to Acme Widget Ltd.\n" });
const reportToo = doc({ name: "report.md", text: "Acme Widget Ltd replied to Mira Vos.", entities: [row("Acme Widget Ltd", "[Company1]", { cat: "org" })] });
const draft = doc({ name: "draft.txt", reviewed: false });
const leak = doc({ name: "leak.txt", text: "Person1 met Mira Vos.", entities: [row("Person1", "[Person1]"), row("Mira Vos", "[Person2]")] });
const deck = { id: "d1", name: "deck.pptx", badge: "PPTX", state: "held", statusLabel: "Held", reason: "Slide decks aren’t supported yet." };
const QUEUE = [report, reportToo, draft, leak, deck];

const saveBundle = (page: Page) => page.locator(".bulkbar-save");

describe("preview", () => {
  it("is absent with one record", async () => {
    const page = await pageWith([report]);
    expect(await page.locator(".bulkbar").count()).toBe(0);
  });

  it("counts what goes, lists what stays with its reason, and notes the key is never inside", async () => {
    const page = await pageWith(QUEUE);
    expect(await page.locator(".bulkbar-line b").innerText()).toBe("Export all reviewed as one folder");
    expect(await page.locator(".bulkbar-counts").innerText()).toBe("3 of 5 ready · 2 will be held back");
    expect(await saveBundle(page).innerText()).toBe("Save bundle (.zip)");
    expect(await saveBundle(page).isEnabled()).toBe(true);
    expect(await page.locator(".bulkbar-held li").allInnerTexts()).toEqual([`draft.txt — ${UNREVIEWED}`, `deck.pptx — ${UNREAD_DECK}`]);
    expect(await page.locator(".bulkbar-held li b").allInnerTexts()).toEqual(["draft.txt", "deck.pptx"]);
    expect(await page.locator(".bulkbar-note").innerText()).toBe(
      "The archive holds the redacted text and a MANIFEST.txt naming everything included and everything held back. The name key is never in it — save keys one at a time from the export screen, and keep them somewhere this folder is not.",
    );
  });

  it("with nothing going the button is disabled and every record is listed with its reason", async () => {
    const page = await pageWith([draft, deck]);
    expect(await page.locator(".bulkbar-counts").innerText()).toBe("0 of 2 ready · 2 will be held back");
    expect(await saveBundle(page).isDisabled()).toBe(true);
    expect(await page.locator(".bulkbar-held li").count()).toBe(2);
  });
});

describe("saving the bundle in developer preview", () => {
  it("downloads redacted-documents.zip holding the manifest, the redacted texts and the held list", async () => {
    // A zone far from UTC: the stamp must still be UTC.
    const page = await pageWith(QUEUE, { timezoneId: "Asia/Singapore" });
    await page.clock.setFixedTime(new Date("2026-03-01T01:30:00+05:00"));
    const download = page.waitForEvent("download");
    await saveBundle(page).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe("redacted-documents.zip");

    const zip = readZip(new Uint8Array(readFileSync((await file.path())!)));
    expect(zip.bad).toBeNull();
    expect(zip.names).toEqual(["MANIFEST.txt", "redacted/Report.redacted.txt", "redacted/report (2).redacted.txt"]);
    expect(zip.texts["redacted/Report.redacted.txt"]).toBe("[Person1] wrote to [Company1].\n");
    expect(zip.texts["redacted/report (2).redacted.txt"]).toBe("[Company1] replied to Mira Vos.");

    const manifest = zip.texts["MANIFEST.txt"];
    expect(manifest.endsWith("\n")).toBe(true);
    const lines = manifest.split("\n");
    expect(lines.slice(0, 6)).toEqual([
      "Velmora Redact — bulk export manifest",
      "tool: Velmora Redact v0.1.0",
      "engine: v1.0 (cb3627c)",
      "exported: 2026-02-28 20:30",
      "",
      "2 documents in this archive, 3 held back.",
    ]);
    expect(lines).toContain("  redacted/Report.redacted.txt");
    expect(lines).toContain("      from Report.txt · 2 spans redacted in 2 places");
    expect(lines).toContain("      from report.md · 1 span redacted in 1 place");
    const held = lines.slice(lines.indexOf("HELD BACK — present in the app, deliberately not in this archive:") + 1);
    expect(held.slice(0, 3)).toEqual([`  draft.txt — ${UNREVIEWED}`, `  leak.txt — ${UNVERIFIED}`, `  deck.pptx — ${UNREAD_DECK}`]);
    expect(manifest).not.toContain("[Person1]\tMira Vos");

    const status = page.getByRole("status");
    await expect
      .poll(() => status.innerText())
      .toBe("✓ 2 redacted documents saved to redacted-documents.zip · 3 held back, listed in MANIFEST.txt. The name key is not in this archive.");
    expect(await page.getByRole("alert").count()).toBe(0);
  });
});

describe("saving the bundle inside the host", () => {
  it("reads Building… while the dialog is open, then writes the bytes to the chosen path", async () => {
    const page = await pageWith([report, reportToo, draft], { bridge: { dialog: "hold" } });
    await saveBundle(page).click();
    await expect.poll(() => saveBundle(page).innerText()).toBe("Building…");
    expect(await saveBundle(page).isDisabled()).toBe(true);
    await expect
      .poll(() => bridgeCalls(page))
      .toEqual([{ cmd: "dialog_save", args: { defaultPath: "redacted-documents.zip", title: "Save the redacted bundle" } }]);

    await releaseDialog(page, "/home/ana/Send/bundle.zip");
    await expect
      .poll(() => page.getByRole("status").innerText())
      .toBe("✓ 2 redacted documents saved to /home/ana/Send/bundle.zip · 1 held back, listed in MANIFEST.txt. The name key is not in this archive.");
    expect(await saveBundle(page).innerText()).toBe("Save bundle (.zip)");
    expect(await saveBundle(page).isEnabled()).toBe(true);

    const [, upload, write] = await bridgeCalls(page);
    expect(upload).toEqual({ cmd: "save_upload", args: { path: "/home/ana/Send/bundle.zip" } });
    expect(write.cmd).toBe("save_post");
    const zip = readZip(Uint8Array.from(write.args.bytes as number[]));
    expect(zip.names).toEqual(["MANIFEST.txt", "redacted/Report.redacted.txt", "redacted/report (2).redacted.txt"]);
  });

  it("a cancelled dialog leaves no line, and clears an earlier one", async () => {
    const page = await pageWith([report, reportToo], { bridge: { dialog: "/home/ana/a.zip" } });
    await saveBundle(page).click();
    await page.getByRole("status").waitFor();
    await setBridge(page, { dialog: null });
    await saveBundle(page).click();
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.cmd === "dialog_save").length).toBe(2);
    await expect.poll(() => saveBundle(page).innerText()).toBe("Save bundle (.zip)");
    expect(await page.locator(".bulkbar-result").count()).toBe(0);
  });

  it.each<[string, RecordJson[], BridgeFailure, string]>([
    ["a failed write", [report, reportToo], { dialog: "/ro/b.zip", writeError: "write /ro/b.zip: Permission denied" }, "⚠ Bundle failed: write /ro/b.zip: Permission denied"],
    [
      "an entry name past 200 characters",
      [doc({ name: `${"x".repeat(200)}.txt` }), report],
      { dialog: "/home/ana/b.zip" },
      "⚠ Bundle failed: zipStore: entry name is too long (222 > 200)",
    ],
    [
      "an archive the preview counted but that holds nothing",
      [leak, draft],
      { dialog: "/home/ana/b.zip" },
      "⚠ Nothing is ready to bundle yet — every document in the queue is still waiting on a review or is being held.",
    ],
  ])("%s is announced as an alert", async (_, queue, bridge, message) => {
    const page = await pageWith(queue, { bridge });
    await saveBundle(page).click();
    await expect.poll(() => page.getByRole("alert").innerText()).toBe(message);
    expect(await page.getByRole("status").count()).toBe(0);
    expect(await saveBundle(page).isEnabled()).toBe(true);
    if (!message.includes("write")) expect((await bridgeCalls(page)).map((c) => c.cmd)).not.toContain("save_post");
  });
});

type BridgeFailure = NonNullable<OpenOptions["bridge"]>;
