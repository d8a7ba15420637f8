// The review step inside the application page itself: the sample opened by address, and documents
// picked through the queue's file chooser and stripped against the engine stand-in.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { forensicLetter } from "../../../../tests/fixtures/docx/packageDocuments";
import { makePdf, textPage } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { launchBrowser } from "../support/browser";
import { startFakeEngine, type FakeEngine } from "../support/engine";
import { ENGINE_URL, PAGE_URL } from "../support/paths";

let engine: FakeEngine;
let browser: Browser;
const contexts: BrowserContext[] = [];

// The residue sweep reports a reference the wide sweep left, so the picked text has a row that waits.
const SCENARIO = {
  default: "NONE",
  replies: [
    { match: "TEXT CHUNK:", reply: "PERSON: Jane Miller\nCOMPANY: Harbourline Logistics Pte Ltd" },
    { match: "DOCUMENT (already partially masked):", reply: "ID: bluefinch-42" },
  ],
};
const NOTE = "Jane Miller of Harbourline Logistics Pte Ltd signed the lease on Friday; the gate code is bluefinch-42.\n";

beforeAll(async () => {
  engine = await startFakeEngine({ scenario: SCENARIO });
  browser = await launchBrowser();
});

afterAll(async () => {
  for (const context of contexts) await context.close().catch(() => undefined);
  await browser?.close();
  await engine?.stop();
});

/** Opens the page with a controllable clock, so a toast's ten seconds can pass at once. */
async function open(search = ""): Promise<Page> {
  const context = await browser.newContext({ viewport: { width: 1480, height: 940 }, locale: "en-GB" });
  contexts.push(context);
  if (!engine.allowsPage) {
    await context.route(`${ENGINE_URL}/**`, async (route) => {
      const cors = { "access-control-allow-origin": "*", "access-control-allow-methods": "GET, POST, OPTIONS", "access-control-allow-headers": "content-type" };
      if (route.request().method() === "OPTIONS") return route.fulfill({ status: 204, headers: cors });
      const answer = await route.fetch({ timeout: 0 });
      await route.fulfill({ response: answer, headers: { ...answer.headers(), ...cors } });
    });
  }
  const page = await context.newPage();
  await page.clock.install();
  await page.goto(`${PAGE_URL}${search}`);
  return page;
}

interface Picked {
  name: string;
  mimeType: string;
  buffer: Buffer;
}

/** Picks one file through the queue's chooser, waits for it to be stripped and opens its review. */
async function pickAndReview(page: Page, file: Picked): Promise<void> {
  await expect.poll(() => page.locator(".rail-engine-text").textContent(), { timeout: 20_000 }).toMatch(/^Engine ready/);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByRole("button", { name: "Browse files" }).click()]);
  await chooser.setFiles([file]);
  const row = page.locator("li.qrow", { has: page.locator(".qname-text", { hasText: file.name }) });
  await expect.poll(() => row.getAttribute("data-state"), { timeout: 60_000 }).toBe("ready");
  expect(await row.locator(".well-label").textContent()).toMatch(/^Redacted — \d+ entities found$/);
  await row.getByRole("button", { name: `Review ${file.name}` }).click();
  await page.locator(".rv-review").waitFor();
}

const textFile = (name: string, text: string): Picked => ({ name, mimeType: "text/plain", buffer: Buffer.from(text) });
const guidedText = (page: Page) => page.getByRole("region", { name: "Guided review" }).locator(".rv-guided-text").textContent();
/** Review status of every rail row, from the label each row announces ("text, TAG, status"). */
const statuses = (page: Page) =>
  page.locator(".rv-erow[data-key]").evaluateAll((els) => Object.fromEntries(els.map((el) => [el.getAttribute("data-key"), el.getAttribute("aria-label")!.split(", ").at(-1)])));
const stepButton = (page: Page, name: string) => page.getByRole("list", { name: "Steps" }).getByRole("button", { name, exact: true });

describe("deciding and finishing inside the app", () => {
  it.each([
    { source: "the sample by address", start: (page: Page) => page.locator(".rv-review").waitFor(), search: "?sample=review" },
    { source: "a text picked and stripped", start: (page: Page) => pickAndReview(page, textFile("lease-note.txt", NOTE)), search: "" },
  ])("$source: C confirms the guided row, U undoes it after the toast has gone, and finishing unlocks Export", async ({ start, search }) => {
    const page = await open(search);
    await start(page);
    expect(await stepButton(page, "Export").isDisabled()).toBe(true);

    const first = await guidedText(page);
    const before = await statuses(page);
    const guidedKey = await page.locator(".rv-erow[data-key]").evaluateAll(
      (els, text) => els.find((el) => el.getAttribute("aria-label")!.startsWith(`${text}, `) && el.classList.contains("is-pending"))?.getAttribute("data-key"),
      first,
    );
    expect(guidedKey).toBeTruthy();

    await page.keyboard.press("c");
    await expect.poll(async () => (await statuses(page))[guidedKey!]).toBe("confirmed");
    const toast = page.locator(".toast-text");
    expect(await toast.textContent()).toMatch(new RegExp(`^“${first}” confirmed — redacts as [A-Za-z]+ \\d+$`));
    // Only the guided row changed.
    expect(await statuses(page)).toEqual({ ...before, [guidedKey!]: "confirmed" });

    await page.clock.runFor(11_000);
    await expect.poll(() => page.locator(".toast").count()).toBe(0);
    await page.keyboard.press("u");
    await expect.poll(() => statuses(page)).toEqual(before);
    expect(await guidedText(page)).toBe(first);

    // Decide every waiting row from the keyboard, then finish.
    const pendingCount = async () => Object.values(await statuses(page)).filter((s) => s === "pending").length;
    for (let left = await pendingCount(); left > 0; left--) {
      await page.keyboard.press("c");
      await expect.poll(pendingCount).toBe(left - 1);
    }
    const finish = page.getByRole("button", { name: "✓ Confirm & finish review" });
    await finish.waitFor();
    // Its hint is the page's own tooltip, named as the button's description.
    expect(await page.locator(`#${await finish.getAttribute("aria-describedby")}`).textContent()).toBe("Everything reviewed — good to go");
    await finish.click();
    await expect.poll(() => stepButton(page, "Export").getAttribute("aria-current")).toBe("step");
    expect(await stepButton(page, "Export").isEnabled()).toBe(true);

    await stepButton(page, "Drop").click();
    const row = page.locator("li.qrow").first();
    expect(await row.locator(".chip-reviewed").textContent()).toBe("Reviewed ✓");
    expect(await row.getByRole("button", { name: /^Export / }).count()).toBe(1);
  });
});

/** A one-page PDF with author and title, a filled text field and an empty one. */
async function pdfWithFormAndMetadata(): Promise<Picked> {
  const bytes = await makePdf({
    pages: [textPage(["Tenancy application", "Applicant details are in the form below."])],
    info: { Author: "Priya Raman", Title: "Application for Unit 14-02 at Kestrel Point Residences" },
    form: (doc, page) => {
      const form = doc.getForm();
      const name = form.createTextField("applicant.name");
      name.setText("Margaret Tan");
      name.addToPage(page, { x: 72, y: 600, width: 200, height: 20 });
      form.createTextField("applicant.notes").addToPage(page, { x: 72, y: 560, width: 200, height: 20 });
    },
  });
  return { name: "application.pdf", mimeType: "application/pdf", buffer: Buffer.from(bytes) };
}

async function wordWithCommentAndDeletion(): Promise<Picked> {
  return { name: "letter.docx", mimeType: "application/vnd.openxmlformats-officedocument.wordprocessingml.document", buffer: Buffer.from(await forensicLetter()) };
}

describe("what the walkers found beside the body, in the read summary", () => {
  it.each([
    {
      kind: "a PDF with a form field and metadata",
      file: pdfWithFormAndMetadata,
      line: /^\d+ words of body text · 1 page · 1 extracted · 0 refused\.$/,
      title: "Metadata & form values — no AI involved 3",
      rows: [
        ["Priya Raman", "Priya Raman", "author"],
        ["Application for Unit 14-02 at Kest", "Application for Unit 14-02 at Kestrel Point Residences", "title"],
        ["Margaret Tan", "Margaret Tan", "form: applicant.name"],
      ],
      note: "Author fields and filled form values travel with the file — the leaks a copy-paste never shows.",
    },
    {
      kind: "a Word document with a comment and a tracked deletion",
      file: wordWithCommentAndDeletion,
      // The letter's "Call 0612345678." is a hidden run.
      line: /^\d+ words of body text · \d+ document parts scanned · 1 hidden passage read\.$/,
      title: null,
      rows: [
        ["4,000", "4,000", "deleted · Ann Lee"],
        ["Check with Margaret", "Check with Margaret", "comment · Tom Becker"],
      ],
      note: "Tracked deletions, comment authors and hidden text — the leaks conversion tools drop silently.",
    },
  ])("$kind", async ({ file, line, title, rows, note }) => {
    const page = await open();
    await pickAndReview(page, await file());
    const summary = page.getByRole("region", { name: "Read summary" });
    expect(await summary.locator(".rv-summary-line").first().textContent()).toMatch(line);
    const group = summary.locator(".summary-group").first();
    if (title) expect(await group.locator(".rv-summary-title").textContent()).toBe(title);
    else expect(await group.locator(".rv-summary-title").textContent()).toMatch(/^Forensic finds — no AI involved \d+$/);
    const shown = await group.locator(".rv-summary-row").evaluateAll((els) =>
      els.map((el) => [el.querySelector(".rv-summary-value")!.textContent, el.querySelector(".rv-summary-value")!.getAttribute("title"), el.querySelector(".rv-summary-label")!.textContent]),
    );
    if (title) expect(shown).toEqual(rows);
    else expect(shown).toEqual(expect.arrayContaining(rows));
    expect(await group.locator(".rv-summary-note").textContent()).toBe(note);
    // Word properties are counted on a line of their own; a PDF has none.
    expect((await summary.locator(".rv-summary-line").allTextContents()).some((text) => text.startsWith("Document properties carry "))).toBe(title === null);
  });
});
