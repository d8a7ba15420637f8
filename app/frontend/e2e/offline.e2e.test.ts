// The shell with nothing on the engine port: the fixed rules alone, the engine note, and the shell's own controls.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { dropOn, launchBrowser, openPage, toastsSeen, type OpenPage } from "./support/browser";
import { textFile, wordFile } from "./support/fixtures";
import { RESULTS_DIR } from "./support/paths";

let browser: Browser;
const opened: OpenPage[] = [];

async function open(options: Parameters<typeof openPage>[1] = {}): Promise<Page> {
  const o = await openPage(browser, options);
  opened.push(o);
  return o.page;
}

const rowOf = (page: Page, name: string) => page.locator("li.qrow", { has: page.locator(".qname-text", { hasText: name }) });
const railText = (page: Page) => page.locator(".rail-engine-text").textContent();

beforeAll(async () => {
  browser = await launchBrowser();
});

afterAll(async () => {
  for (const o of opened) await o.context.close().catch(() => undefined);
  await browser?.close();
});

describe("engine offline", () => {
  let page: Page;

  beforeAll(async () => {
    page = await open({ protectedTerms: ["Harbourline Logistics", "Jane Miller"] });
  });

  it("looks for the engine first, with the note as a plain amber line", async () => {
    await expect.poll(() => page.locator(".engine-line").textContent(), { timeout: 3_000 }).toBe("Looking for the local engine…");
    expect(await railText(page)).toBe("Looking for the engine…");
    expect(await page.getByRole("alert").count()).toBe(0);
  });

  it("goes offline and says so on the rail, in an alert banner and in the closing note", async () => {
    await expect.poll(() => railText(page), { timeout: 15_000 }).toBe("Engine offline");
    const banner = page.getByRole("alert");
    expect(await banner.textContent()).toBe(
      "⚠The local engine isn’t running — only the fixed rules run. Documents open for review with what they find.Retry engine",
    );
    expect(await page.locator(".rail-foot").getByRole("button", { name: "Retry" }).count()).toBe(1);
    mkdirSync(RESULTS_DIR, { recursive: true });
    await page.screenshot({ path: join(RESULTS_DIR, "queue-empty-offline.png") });
  });

  it("runs the fixed rules on a document read without the engine, with its protected terms marked", async () => {
    await dropOn(page, ".dropcard", [textFile("contract.txt")]);
    // E-mail, phone, person (a protected term in place), company, and the protected term no row held.
    await expect
      .poll(() => rowOf(page, "contract.txt").locator(".well-label").textContent(), { timeout: 20_000 })
      .toBe("Redacted without the model — 5 entities found by the fixed rules (engine offline)");
    expect(await page.locator(".closing-note").textContent()).toBe(
      "Reading is local. Text and Word files read in seconds; a PDF takes a moment per page, and a scanned page is read by OCR, which takes several seconds a page. While the engine is offline, open a document and select text to redact it manually — the export works the same.",
    );
  });

  it("reports entries of a drop that could not be read, and still reads the rest", async () => {
    await dropOn(page, ".dropbar", [{ name: "lost-1.txt", unreadable: true }, textFile("kept.txt", "Plain words only.\n")]);
    await expect.poll(() => page.locator(".qname-text").allTextContents()).toEqual(["contract.txt", "kept.txt"]);
    expect(await toastsSeen(page)).toContain("1 item(s) couldn’t be read from the drop: lost-1.txt");
    await expect.poll(() => rowOf(page, "kept.txt").locator(".well-label").textContent(), { timeout: 20_000 }).toBe(
      "Redacted without the model — 0 entities found by the fixed rules (engine offline)",
    );
  });

  it("Retry runs the check again and ends offline again", async () => {
    await page.locator(".rail-foot").getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => railText(page)).not.toBe("Engine offline");
    await expect.poll(() => railText(page), { timeout: 15_000 }).toBe("Engine offline");
  });

  it("asks for the leave-page confirmation while a document with entities is queued", async () => {
    await page.locator(".screen-title").click();
    const dialog = new Promise<string>((resolve) =>
      page.once("dialog", (d) => {
        resolve(d.type());
        void d.dismiss();
      }),
    );
    await page.close({ runBeforeUnload: true });
    expect(await dialog).toBe("beforeunload");
  });
});

describe("queue controls", () => {
  it("a row removed while it is being read stays gone", async () => {
    const page = await open();
    // Hold back the Word reader's code so the Word file stays in reading long enough to remove it.
    let release!: () => void;
    const held = new Promise<void>((r) => (release = r));
    await page.route("**/assets/walkDocx-*.js", async (route) => {
      await held;
      await route.continue();
    });
    await dropOn(page, ".dropcard", [await wordFile("memo.docx"), textFile("after.txt", "Short note.\n")]);
    const reading = rowOf(page, "memo.docx");
    await expect.poll(() => reading.getAttribute("data-state")).toBe("reading");
    expect(await reading.getByRole("progressbar", { name: "Reading file" }).count()).toBe(1);
    await page.getByRole("button", { name: "Remove memo.docx" }).click();
    release();
    await expect.poll(() => page.locator(".qname-text").allTextContents(), { timeout: 20_000 }).toEqual(["after.txt"]);
    await expect.poll(() => rowOf(page, "after.txt").getAttribute("data-state"), { timeout: 20_000 }).toBe("ready");
    expect(await page.locator(".qname-text").allTextContents()).toEqual(["after.txt"]);
  });

  it("Ctrl+O opens the multi-file chooser, and a picked dot-file is read", async () => {
    const page = await open();
    // Opening a file chooser needs a user gesture on the page first, as in the window.
    await page.locator(".screen-title").click();
    // The chooser is caught only once the listener is in place on the browser's side: the listener is
    // set up and one round trip to the page made before the key goes down, rather than racing them.
    const shown = page.waitForEvent("filechooser");
    await page.evaluate(() => undefined);
    await page.keyboard.press("Control+o");
    const chooser = await shown;
    expect(chooser.isMultiple()).toBe(true);
    expect(await chooser.element().getAttribute("accept")).toBe(
      ".txt,.md,.docx,.pdf,.png,.jpg,.jpeg,.tif,.tiff,text/plain,text/markdown,application/pdf,application/vnd.openxmlformats-officedocument.wordprocessingml.document,image/png,image/jpeg,image/tiff",
    );
    await chooser.setFiles([{ name: ".notes.txt", mimeType: "text/plain", buffer: Buffer.from("A picked hidden file.\n") }]);
    await expect.poll(() => page.locator(".qname-text").allTextContents()).toEqual([".notes.txt"]);
  });

  it("the outbound pill opens the network panel; Escape and an outside click close it", async () => {
    const page = await open();
    const pill = page.getByRole("button", { name: "0 outbound connections from this app" });
    await pill.click();
    expect(await pill.getAttribute("aria-expanded")).toBe("true");
    expect(await page.getByRole("dialog", { name: "Network activity — the complete record" }).count()).toBe(1);
    await page.keyboard.press("Escape");
    expect(await pill.getAttribute("aria-expanded")).toBe("false");
    await page.getByRole("button", { name: "See the network record" }).click();
    expect(await page.getByRole("dialog", { name: "Network activity — the complete record" }).count()).toBe(1);
    await page.locator(".screen-title").click();
    await expect.poll(() => page.getByRole("dialog", { name: "Network activity — the complete record" }).count()).toBe(0);
  });

  it("marks the drop card while files are dragged over it and clears the mark on leaving", async () => {
    const page = await open();
    const card = page.locator(".dropcard");
    const fire = (type: string) =>
      card.evaluate((el, t) => {
        const event = new Event(t, { bubbles: true, cancelable: true });
        Object.defineProperty(event, "dataTransfer", { value: { dropEffect: "none", types: ["Files"] } });
        el.dispatchEvent(event);
      }, type);
    await fire("dragenter");
    await expect.poll(() => card.getAttribute("class")).toContain("is-marked");
    await fire("dragleave");
    await expect.poll(() => card.getAttribute("class")).not.toContain("is-marked");
  });

  // Nothing is being redacted on an empty queue, so nothing moves, whatever the preference.
  it.each(["reduce", "no-preference"] as const)(
    "with reduced motion %s the drop card's illustration stands still, its lines blacked out",
    async (reducedMotion) => {
      const page = await open({ reducedMotion });
      const style = await page.locator(".dropcard .bar-one").evaluate((el) => {
        const computed = getComputedStyle(el);
        return { animation: computed.animationName, transform: computed.transform };
      });
      expect(style).toEqual({ animation: "none", transform: "matrix(1, 0, 0, 1, 0, 0)" });
    },
  );
});

describe("the sample by page address", () => {
  it("?sample=export opens Export with the sample selected and both steps unlocked", async () => {
    const page = await open({ search: "?sample=export" });
    expect(await page.locator(".screen-title").textContent()).toBe("Export");
    expect(await page.getByRole("button", { name: "Review", exact: true }).isEnabled()).toBe(true);
    await page.getByRole("button", { name: "Drop", exact: true }).click();
    const sample = page.locator("li.qrow");
    expect(await sample.locator(".well-label").textContent()).toMatch(/^\d+ entities \(sample\)$/);
    expect(await sample.locator(".chip-reviewed").textContent()).toBe("Reviewed ✓");
    await sample.getByRole("button", { name: /^Export / }).click();
    expect(await page.locator(".screen-title").textContent()).toBe("Export");
    await page.getByRole("button", { name: "Drop", exact: true }).click();
    await page.getByRole("button", { name: /^Remove / }).click();
    // Removing the selected document locks Review and Export again.
    expect(await page.getByRole("button", { name: "Review", exact: true }).isDisabled()).toBe(true);
    expect(await page.getByRole("button", { name: "Export", exact: true }).isDisabled()).toBe(true);
    expect(await page.locator(".screen-title").textContent()).toBe("Drop a document to redact");
  });

  it("?sample=review opens Review, and the sample alone sets no leave guard", async () => {
    const page = await open({ search: "?sample=review" });
    await page.locator(".rv-review").waitFor();
    await page.locator(".rv-review").click({ position: { x: 5, y: 5 } });
    let asked = false;
    page.on("dialog", (d) => {
      asked = true;
      void d.dismiss();
    });
    await page.close({ runBeforeUnload: true });
    await new Promise((r) => setTimeout(r, 500));
    expect(asked).toBe(false);
  });
});
