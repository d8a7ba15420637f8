import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import { record } from "./records";
import { buildHarness, lastToast, openHarness, openReview, tableNow, type BuiltHarness, type HarnessPage } from "./reviewHarness";

let browser: Browser;
let built: BuiltHarness;
let open: HarnessPage;
let page: Page;

beforeAll(async () => {
  [browser, built] = await Promise.all([launchBrowser(), buildHarness()]);
  open = await openHarness(browser, built);
  page = open.page;
});
afterAll(async () => {
  await open?.context.close();
  await browser?.close();
  built?.dispose();
});

const rowEl = (key: string) => page.locator(`.rv-erow[data-key="${key}"]`);
/** A row's action button; the row is hovered first, as a pointer would, since most actions show on hover. */
const rowButton = (key: string, name: string) => ({
  click: async () => {
    await rowEl(key).hover();
    await rowEl(key).getByRole("button", { name, exact: true }).click();
  },
});
const guided = () => page.getByRole("region", { name: "Guided review" });
const stateOf = async (key: string) => {
  const row = (await tableNow(page)).find((r) => r.key === key);
  return row && { status: row.status, dead: row.dead === true };
};
/** Selects a row by clicking its text, which leaves the focus on the row (not in a text field). */
const selectRow = (key: string) => rowEl(key).locator(".rv-erow-text").click();

describe("decisions on a row, each with its toast and its undo", () => {
  beforeEach(async () => {
    await openReview(page);
  });

  // s3 "halvorsen": pending, masked (second sweep). s12 "Confirmed Information": pending boilerplate, not masked.
  // s1 "Mira Halvorsen": confirmed.
  it.each([
    { path: "Confirm button", key: "s3", act: () => rowButton("s3", "Confirm").click(), to: { status: "confirmed", dead: false } },
    { path: "Confirm all", key: "s3", act: () => page.getByRole("region", { name: "People" }).getByRole("button", { name: "Confirm all 1" }).click(), to: { status: "confirmed", dead: false } },
    { path: "guided confirm", key: "s3", act: () => guided().getByRole("button", { name: "Confirm — redact as PERSON 1" }).click(), to: { status: "confirmed", dead: false } },
    { path: "C", key: "s3", act: () => page.keyboard.press("c"), to: { status: "confirmed", dead: false } },
    { path: "Leave visible button", key: "s3", act: () => rowButton("s3", "Leave visible").click(), to: { status: "ignored", dead: true } },
    { path: "Ignore button (boilerplate)", key: "s12", act: () => rowButton("s12", "Ignore").click(), to: { status: "ignored", dead: true } },
    { path: "guided leave readable", key: "s3", act: () => guided().getByRole("button", { name: "Not sensitive — leave readable" }).click(), to: { status: "ignored", dead: true } },
    { path: "I", key: "s3", act: () => page.keyboard.press("I"), to: { status: "ignored", dead: true } },
    { path: "D on a pending masked row", key: "s3", act: async () => (await selectRow("s3"), page.keyboard.press("d")), to: { status: "ignored", dead: true } },
    { path: "D on a pending boilerplate row restores it", key: "s12", act: async () => (await selectRow("s12"), page.keyboard.press("D")), to: { status: "confirmed", dead: false } },
    { path: "Leave visible on a confirmed row", key: "s1", act: () => rowButton("s1", "Leave visible").click(), to: { status: "ignored", dead: true } },
    { path: "x on a confirmed row", key: "s1", act: async () => (await selectRow("s1"), page.keyboard.press("x")), to: { status: "ignored", dead: true } },
  ])("$path", async ({ key, act, to }) => {
    const before = await stateOf(key);
    await act();
    await expect.poll(() => stateOf(key)).toEqual(to);
    await expect.poll(() => page.locator(".toast .toast-undo").count()).toBe(1);
    await page.keyboard.press("u");
    await expect.poll(() => stateOf(key)).toEqual(before);
  });

  it.each([
    { path: "Redact again", key: "s1", label: "Redact again" },
    { path: "Restore (boilerplate)", key: "s12", label: "Restore" },
  ])("an ignored row comes back with $path, and D toggles it", async ({ key, label }) => {
    await selectRow(key);
    await page.keyboard.press(key === "s1" ? "d" : "i");
    if (key === "s12") await rowButton(key, "Ignore").click();
    await expect.poll(() => stateOf(key)).toEqual({ status: "ignored", dead: true });
    await expect.poll(() => rowEl(key).getAttribute("class")).toContain("is-ignored");
    await rowButton(key, label).click();
    await expect.poll(() => stateOf(key)).toEqual({ status: "confirmed", dead: false });
    const row = (await tableNow(page)).find((r) => r.key === key)!;
    expect(await lastToast(page)).toBe(`“${row.text}” confirmed — redacts as ${row.tag.replace(/^\[([A-Z]+)-(\d+)\]$/, "$1 $2")}`);
    await page.keyboard.press("d");
    await expect.poll(() => stateOf(key)).toEqual({ status: "ignored", dead: true });
    await page.keyboard.press("D");
    await expect.poll(() => stateOf(key)).toEqual({ status: "confirmed", dead: false });
  });

  it("Ignore all boilerplate is one edit, undone to pending and unmasked", async () => {
    await page.getByRole("button", { name: "Ignore all boilerplate (3)" }).click();
    expect(await lastToast(page)).toBe("3 boilerplate item(s) ignored — they stay readable");
    const rows = await tableNow(page);
    expect(rows.filter((r) => r.junk).map((r) => [r.status, r.dead])).toEqual([["ignored", true], ["ignored", true], ["ignored", true]]);
    await expect.poll(() => page.getByRole("button", { name: /^Ignore all boilerplate/ }).count()).toBe(0);
    await page.keyboard.press("U");
    await expect.poll(async () => (await tableNow(page)).filter((r) => r.junk).map((r) => [r.status, r.dead])).toEqual([
      ["pending", true],
      ["pending", true],
      ["pending", true],
    ]);
  });

  it("a category chosen under the guided card confirms the row in that category, without undo", async () => {
    await guided().getByRole("button", { name: "Redact as other…" }).click();
    await guided().getByRole("button", { name: "Place" }).click();
    await expect.poll(async () => (await tableNow(page)).find((r) => r.key === "s3")).toMatchObject({ cat: "loc", status: "confirmed", dead: false });
    expect(await lastToast(page)).toBe("“halvorsen” confirmed as loc");
    expect(await page.locator(".toast .toast-undo").count()).toBe(0);
  });

  it("C and I act on the guided row even while another row is selected", async () => {
    await selectRow("s1");
    await page.keyboard.press("c");
    await expect.poll(() => stateOf("s3")).toEqual({ status: "confirmed", dead: false });
    expect(await stateOf("s1")).toEqual({ status: "confirmed", dead: false });
    await expect.poll(() => guided().locator(".rv-guided-text").textContent()).toBe("Corvane");
    await page.keyboard.press("i");
    await expect.poll(() => stateOf("s6")).toEqual({ status: "ignored", dead: true });
  });

  it("keys are left alone in the search box and with a modifier held", async () => {
    await page.getByRole("searchbox", { name: "Search entities" }).fill("");
    await page.getByRole("searchbox", { name: "Search entities" }).press("c");
    await page.getByRole("searchbox", { name: "Search entities" }).press("Tab");
    await page.keyboard.press("Alt+c");
    expect(await stateOf("s3")).toEqual({ status: "pending", dead: false });
  });
});

describe("undo through U long after the toast is gone", () => {
  it("walks back three edits one press at a time", async () => {
    // The shared page keeps the real clock; this one gets a controllable clock.
    const fresh = await openHarness(browser, built, { width: 1480, height: 940 }, { fakeClock: true });
    try {
      const p = fresh.page;
      await openReview(p);
      const state = async (key: string) => (await tableNow(p)).find((r) => r.key === key)?.status;
      const press = async (key: string, name: string, to: string) => {
        await p.locator(`.rv-erow[data-key="${key}"]`).getByRole("button", { name, exact: true }).click();
        await expect.poll(() => state(key)).toBe(to);
      };
      await press("s3", "Confirm", "confirmed");
      await press("s6", "Leave visible", "ignored");
      await press("s7", "Confirm", "confirmed");
      await p.clock.runFor(30_000);
      await expect.poll(() => p.locator(".toast").count()).toBe(0);
      await p.keyboard.press("u");
      await expect.poll(() => state("s7")).toBe("pending");
      expect(await state("s6")).toBe("ignored");
      await p.keyboard.press("u");
      await expect.poll(() => state("s6")).toBe("pending");
      await p.keyboard.press("u");
      await expect.poll(() => state("s3")).toBe("pending");
    } finally {
      await fresh.context.close();
    }
  });
});

describe("the guided card's reason", () => {
  const base = { key: "full", text: "Mira Halvorsen", tag: "[Person1]" };
  it.each([
    ["protected", { key: "g", text: "Lantern", cat: "protected", tag: "[Protected1]", status: "pending", risk: "broad" }, "a protected term you declared — it is a single common word, so it can also match ordinary prose; confirm it reads right here"],
    ["boilerplate", { key: "g", text: "Effective Date", cat: "term", tag: "[Term1]", status: "pending", junk: true, dead: true }, "looks like standard boilerplate — probably fine to leave readable"],
    ["case mismatch", { key: "g", text: "halvorsen", tag: "[Person1]", status: "pending", prov: "second sweep" }, "case mismatch with a confirmed name"],
    ["second sweep", { key: "g", text: "Ostrel", cat: "org", tag: "[Company1]", status: "pending", prov: "second sweep" }, "found only on the second read — the wide sweep missed it"],
    ["other", { key: "g", text: "Ostrel", cat: "org", tag: "[Company1]", status: "pending", prov: "pattern" }, "needs your decision"],
  ])("%s", async (_, row, reason) => {
    const text = "Mira Halvorsen of Ostrel spoke about Lantern until the Effective Date; ask halvorsen.";
    await openReview(page, record(text, [base, row as never]));
    await expect.poll(() => guided().locator(".rv-guided-reason").textContent()).toBe(reason);
    await expect.poll(() => guided().locator(".rv-guided-snippet mark").textContent()).toBe(row.text);
  });
});

describe("fold and unfold", () => {
  it("folds onto another row's tag and unfolds to the next free number", async () => {
    const text = "Mira Vos met Vos and Tom Ek; Ann Lee came.";
    await openReview(
      page,
      record(text, [
        { key: "a", text: "Mira Vos", tag: "[Person1]" },
        { key: "b", text: "Vos", tag: "[Person2]" },
        { key: "c", text: "Tom Ek", tag: "[Person5]" },
        { key: "d", text: "Ann Lee", tag: "[Person3]", dead: true, status: "ignored" },
      ]),
    );
    await rowButton("b", "Same as…").click();
    const menu = page.getByRole("group", { name: "“Vos” is the same as…" });
    // Candidates: same category, live, another tag; the ignored row is not offered.
    await expect.poll(() => menu.locator(".rv-fold-text").allTextContents()).toEqual(["Mira Vos", "Tom Ek"]);
    await menu.getByRole("button", { name: /Mira Vos/ }).click();
    await expect.poll(async () => (await tableNow(page)).find((r) => r.key === "b")?.tag).toBe("[Person1]");
    expect(await lastToast(page)).toBe("“Vos” now masks as Person 1 — same identity, one tag");
    await expect.poll(() => rowEl("b").locator(".rv-erow-tag").getAttribute("title")).toBe("Folded — shares this tag with another row");
    await selectRow("b");
    await page.keyboard.press("f");
    await page.getByRole("button", { name: "↩ Unfold — give “Vos” its own tag" }).click();
    await expect.poll(async () => (await tableNow(page)).find((r) => r.key === "b")?.tag).toBe("[Person6]");
    expect(await lastToast(page)).toBe("“Vos” unfolded — now its own Person 6");
    await page.keyboard.press("u");
    await expect.poll(async () => (await tableNow(page)).find((r) => r.key === "b")?.tag).toBe("[Person1]");
  });

  it("says when there is nothing to fold into", async () => {
    await openReview(page, record("Acme Ltd signed.", [{ key: "o", text: "Acme Ltd", cat: "org", tag: "[Company1]" }]));
    await rowButton("o", "Same as…").click();
    await expect.poll(() => page.locator(".rv-fold-empty").textContent()).toBe("No other organizations to fold into.");
  });
});

/** Selects characters [from, to) of the original's text and releases the mouse on the paper side. */
async function selectInOriginal(p: Page, from: number, to: number): Promise<void> {
  await p.evaluate(
    ([s, e]) => {
      const sheet = document.querySelector('section[aria-label="Original"] .rv-doc-text')!;
      const walker = document.createTreeWalker(sheet, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      let at = 0;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const len = node.textContent!.length;
        if (s >= at && s <= at + len) range.setStart(node, s - at);
        if (e >= at && e <= at + len) {
          range.setEnd(node, e - at);
          break;
        }
        at += len;
      }
      const selection = window.getSelection()!;
      selection.removeAllRanges();
      selection.addRange(range);
      sheet.dispatchEvent(new MouseEvent("mouseup", { bubbles: true }));
    },
    [from, to],
  );
}

describe("adding rows", () => {
  it("a 1-character selection opens no popup, 2 characters do", async () => {
    const text = "Ka met Ka at K2.";
    await openReview(page, record(text, [{ key: "x", text: "nobody", tag: "[Person1]" }]));
    await selectInOriginal(page, 0, 1);
    expect(await page.getByRole("dialog", { name: "Redact the selected text" }).count()).toBe(0);
    await selectInOriginal(page, 0, 2);
    const popup = page.getByRole("dialog", { name: "Redact the selected text" });
    await expect.poll(() => popup.locator(".rv-add-popup-head").textContent()).toBe("Ka×2");
    await popup.getByRole("button", { name: "Person" }).click();
    await expect.poll(async () => (await tableNow(page)).map((r) => [r.key, r.text, r.tag, r.occ])).toEqual([
      ["x", "nobody", "[Person1]", 1],
      ["u1", "Ka", "[Person2]", 2],
    ]);
    expect(await lastToast(page)).toBe("Redacted “Ka” — 2 occurrences masked");
    expect(await page.getByRole("dialog").count()).toBe(0);
    expect(await page.evaluate(() => window.getSelection()!.toString())).toBe("");
    await expect.poll(() => rowEl("u1").getAttribute("aria-current")).toBe("true");
  });

  it("text found only inside a longer word is refused, and the selection stays", async () => {
    const text = "The Vosberg report.";
    await openReview(page, record(text, [{ key: "x", text: "report", tag: "[Person1]" }]));
    await selectInOriginal(page, 4, 7);
    await page.getByRole("dialog").getByRole("button", { name: "Company" }).click();
    await expect.poll(() => lastToast(page)).toBe(
      "“Vos” doesn’t appear as its own words in this document — nothing would be masked. (Text inside a longer marked name is already covered.)",
    );
    expect((await tableNow(page)).length).toBe(1);
    expect(await page.evaluate(() => window.getSelection()!.toString())).toBe("Vos");
    expect(await page.getByRole("dialog").count()).toBe(0);
  });

  it("adding the text of an ignored row restores it instead; of a live row selects it", async () => {
    await openReview(page);
    await rowButton("s1", "Leave visible").click();
    await page.getByRole("button", { name: "Add something it missed…" }).click();
    const input = page.getByRole("textbox", { name: "Exact text to redact" });
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Exact text to redact");
    const chips = page.getByRole("group", { name: "Redact as" }).last();
    expect(await chips.getByRole("button", { name: "Person" }).isDisabled()).toBe(true);
    // The field shows its hint on two rows, but what is typed stays one line: Return adds no break.
    await input.pressSequentially("mira");
    await input.press("Enter");
    await input.pressSequentially(" halvorsen");
    expect(await input.inputValue()).toBe("mira halvorsen");
    await input.fill("mira\nhalvorsen");
    expect(await input.inputValue()).toBe("mira halvorsen");
    await chips.getByRole("button", { name: "Person" }).click();
    await expect.poll(() => lastToast(page)).toBe("“Mira Halvorsen” was discarded — restored instead");
    expect(await stateOf("s1")).toEqual({ status: "ignored", dead: false });
    expect((await tableNow(page)).length).toBe(14);
    await page.getByRole("button", { name: "Add something it missed…" }).click();
    await input.fill("OSTREL");
    await page.getByRole("group", { name: "Redact as" }).last().getByRole("button", { name: "Company" }).click();
    await expect.poll(() => lastToast(page)).toBe("“Ostrel” is already in the table");
    await expect.poll(() => rowEl("s7").getAttribute("aria-current")).toBe("true");
  });

  it("a model-cleared entry leaves its list and the ghost once redacted", async () => {
    await openReview(page);
    const cleared = page.getByRole("region", { name: "Model cleared — you confirm" });
    expect(await page.locator("mark.rv-ghost").allTextContents()).toEqual(["Singapore"]);
    expect(await page.locator("mark.rv-ghost").getAttribute("title")).toBe("Model looked at this and said “place” — click to redact it anyway");
    await cleared.getByRole("button", { name: "Redact…" }).click();
    await cleared.getByRole("button", { name: "Place" }).click();
    await expect.poll(() => cleared.count()).toBe(0);
    expect(await page.locator("mark.rv-ghost").count()).toBe(0);
    const added = (await tableNow(page)).at(-1)!;
    expect([added.text, added.tag, added.cat]).toEqual(["Singapore", "[Address1]", "loc"]);
    await expect.poll(() => page.locator(`mark[data-r="${added.key}"]`).textContent()).toBe("Singapore");
    await expect.poll(() => page.locator('section[aria-label="Redacted"]').textContent()).toContain("incorporated in Address 1");
  });

  it("a row added by hand after leaving and coming back gets a key of its own", async () => {
    await openReview(page);
    await page.locator("mark.rv-ghost").click();
    await page.getByRole("dialog").getByRole("button", { name: "Place" }).click();
    await expect.poll(async () => (await tableNow(page)).at(-1)?.key).toBe("u1");
    await page.evaluate(() => (window as unknown as { __leave(): void }).__leave());
    await expect.poll(() => page.locator(".rv-review").count()).toBe(0);
    await page.evaluate(() => (window as unknown as { __reenter(): void }).__reenter());
    await page.getByRole("button", { name: "Add something it missed…" }).click();
    await page.getByRole("textbox", { name: "Exact text to redact" }).fill("Kallang");
    await page.getByRole("group", { name: "Redact as" }).last().getByRole("button", { name: "Place" }).click();
    await expect.poll(async () => (await tableNow(page)).map((r) => r.key).slice(-2)).toEqual(["u1", "u2"]);
    await rowButton("u2", "Leave visible").click();
    await expect.poll(() => stateOf("u2")).toEqual({ status: "ignored", dead: true });
    expect(await stateOf("u1")).toEqual({ status: "confirmed", dead: false });
    const keys = (await tableNow(page)).map((r) => r.key);
    expect(new Set(keys).size).toBe(keys.length);
  });
});

describe("filters, search and the foot", () => {
  it("the Ignored pill goes when its last row is restored, leaving the list empty", async () => {
    await openReview(page);
    expect(await page.getByRole("button", { name: /^Ignored/ }).count()).toBe(0);
    await rowButton("s1", "Leave visible").click();
    await page.getByRole("button", { name: "Ignored 1" }).click();
    expect(await page.locator(".rv-erow[data-key]").count()).toBe(1);
    await rowButton("s1", "Redact again").click();
    await expect.poll(() => page.getByRole("button", { name: /^Ignored/ }).count()).toBe(0);
    expect(await page.locator(".rv-erow[data-key]").count()).toBe(0);
    await page.getByRole("button", { name: "Show all 14" }).click();
    expect(await page.locator(".rv-erow[data-key]").count()).toBe(14);
  });

  it("the foot counts, uses the singular for one, and finishes an empty table at once", async () => {
    await openReview(page, record("Mira Vos came.", [{ key: "a", text: "Mira Vos", status: "pending", prov: "second sweep" }]));
    await expect.poll(() => page.locator(".rv-rail-foot").textContent()).toBe("0 of 1 reviewed1 still needs your decisionGo to the next one →");
    await page.getByRole("button", { name: "Go to the next one →" }).click();
    expect(await lastToast(page)).toBe(
      "1 still need your decision — the guided card at the top of the rail walks them one at a time. Press C to confirm, I to leave readable.",
    );

    const id = await openReview(page, record("Nothing to see.", []));
    expect(await page.locator(".rv-empty-box").textContent()).toMatch(/^Nothing is marked on this document\./);
    expect(await page.locator(".rv-viewbar").count()).toBe(0);
    await page.getByRole("button", { name: "✓ Confirm & finish review" }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { __step(): number }).__step())).toBe(3);
    expect(await page.evaluate(() => (window as unknown as { __record(): { id: string; reviewed?: boolean } }).__record())).toMatchObject({ id, reviewed: true });
  });

  it("arrow keys walk the filtered rows in group order and stop at the ends", async () => {
    await openReview(page);
    await page.getByRole("button", { name: "Needs review 7" }).click();
    const selected = () => page.locator('.rv-erow[aria-current="true"]').getAttribute("data-key");
    await page.locator(".rv-rail-title").click();
    await page.keyboard.press("ArrowDown");
    await expect.poll(selected).toBe("s3");
    for (const key of ["s6", "s7", "s11", "s12", "s13", "s14", "s14"]) {
      await page.keyboard.press("j");
      await expect.poll(selected).toBe(key);
    }
    await page.keyboard.press("k");
    await expect.poll(selected).toBe("s13");
  });
});

describe("the panes", () => {
  it("tag chips belong to the first live row of their tag and select it", async () => {
    await openReview(page);
    const chip = page.locator('section[aria-label="Redacted"] [data-t="[PERSON-1]"]').first();
    await chip.click();
    await expect.poll(() => page.locator('.rv-erow[aria-current="true"]').getAttribute("data-key")).toBe("s1");
    await expect.poll(() => chip.getAttribute("data-s")).toBe("person sel");
    // Selecting the folded short form leaves the chips unmarked: they belong to the full name.
    await selectRow("s3");
    await expect.poll(() => chip.getAttribute("data-s")).toBe("person");
    expect(await page.locator('mark[data-r="s3"]').getAttribute("data-s")).toBe("person sel unsure");
  });

  it("copying from the original warns", async () => {
    await openReview(page);
    await selectInOriginal(page, 0, 6);
    await page.locator('section[aria-label="Original"]').dispatchEvent("copy");
    await expect.poll(() => lastToast(page)).toBe(
      "Heads up — you copied from the ORIGINAL: the names are still in it. The safe copy lives on the Export screen.",
    );
  });
});

describe("what was read beside the body", () => {
  it("a Word read shows coverage, forensic finds, properties, warnings and the unknown-category alert", async () => {
    const items = [
      { part: "word/document.xml", kind: "body", text: "Mira Vos signed." },
      ...Array.from({ length: 13 }, (_, i) => ({ part: "word/document.xml", kind: "deleted", text: `Deleted passage number ${i} naming the old counterparty in full`, author: "Tom" })),
      { part: "word/comments.xml", kind: "comment", text: "Ask Ann", author: "Ann" },
      { part: "word/document.xml", kind: "body", text: "hidden bit", hidden: true },
      { part: "docProps/core.xml", kind: "properties", text: "Ann Lee" },
    ];
    const docx = {
      items,
      inventory: { scanned: ["word/document.xml", "word/comments.xml", "docProps/core.xml"], structural: [], binaryFlagged: ["word/embeddings/a.bin"], unrecognized: [], invalid: [] },
      complete: true,
      warnings: [],
    };
    await openReview(
      page,
      record("Mira Vos signed the Thing.", [{ key: "a", text: "Mira Vos" }, { key: "b", text: "Thing", cat: "gizmo" }, { key: "c", text: "signed", cat: "" }], {
        docx,
        words: 12345,
        warnings: ["Engine: timed out"],
      }),
    );
    expect(await page.locator(".rv-coverage").textContent()).toBe("Coverage3 parts · 1 not scanned");
    expect(await page.getByRole("alert").textContent()).toBe(
      "⚠ Unrecognised categories: gizmo, (none) — those rows are listed under “Uncategorised — surfaced so nothing hides” below. They are still masked in the export; nothing has been hidden from you. This is a bug in this build, not in your document — please report it.",
    );
    expect(await page.getByRole("region", { name: "Uncategorised — surfaced so nothing hides" }).locator(".rv-erow").count()).toBe(2);
    const summary = page.getByRole("region", { name: "Read summary" });
    expect(await summary.locator(".rv-summary-line").first().textContent()).toBe("12,345 words of body text · 3 document parts scanned.");
    expect(await summary.locator(".rv-summary-title").first().textContent()).toBe("Forensic finds — no AI involved 15");
    expect(await summary.locator(".rv-summary-list").first().locator("li").count()).toBe(12);
    expect(await summary.locator(".rv-summary-value").first().getAttribute("title")).toBe("Deleted passage number 0 naming the old counterparty in full");
    expect(await summary.locator(".rv-summary-value").first().textContent()).toBe("Deleted passage number 0 naming th");
    expect(await summary.textContent()).toContain("Document properties carry 1 value(s) — including author/company names most people never see.");
    expect(await summary.locator(".rv-summary-warning").allTextContents()).toEqual(["⚠ Engine: timed out"]);
    // An unknown category is drawn like a term in the original and its dot is amber.
    expect(await page.locator('mark[data-r="b"]').getAttribute("data-s")).toBe("term");
    expect(await rowEl("b").locator(".rv-dot").evaluate((el) => getComputedStyle(el).backgroundColor)).toBe("rgb(140, 97, 9)");
  });

  it("Escape closes the popup, the add form and the fold menu", async () => {
    await openReview(page);
    await page.getByRole("button", { name: "Add something it missed…" }).click();
    await rowButton("s1", "Same as…").click();
    await selectInOriginal(page, 0, 6);
    expect(await page.getByRole("dialog").count()).toBe(1);
    await page.locator(".rv-rail-title").click();
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
    expect(await page.locator(".rv-add-form").count()).toBe(0);
    expect(await page.locator(".rv-fold-menu").count()).toBe(0);
  });
});
