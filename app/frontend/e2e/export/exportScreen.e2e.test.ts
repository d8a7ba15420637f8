// The export screen in a real browser: its gates, rows and tones, copy with its fallbacks, and saves
// both in developer preview (downloads) and through a stand-in host bridge (dialog, write, cancel).
import { readFileSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser } from "../support/browser";
import {
  actionsTaken,
  bridgeCalls,
  buildHarness,
  openHarness,
  setBridge,
  showExport,
  type BuiltHarness,
  type HarnessPage,
  type OpenOptions,
  type RecordJson,
} from "./exportHarness";
import { MINUTES_RED, boilerplate, doc, ignored, row } from "./records";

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

async function pageWith(record: RecordJson | null, actions: string[] = [], options: OpenOptions = {}): Promise<Page> {
  open = await openHarness(browser, built, options);
  await showExport(open.page, record, actions);
  return open.page;
}

const text = (page: Page, selector: string) => page.locator(selector).innerText();
const rowTone = (page: Page, id: string) => page.locator(`[data-row="${id}"]`).getAttribute("data-tone");
const copyButton = (page: Page) => page.getByRole("button", { name: /^(Copy redacted text|Copied ✓ — paste it anywhere)$/ });
const saveButton = (page: Page) => page.getByRole("button", { name: "Save as file…" });

describe("gates", () => {
  it("without a record (or a table) there is only the heading and the line", async () => {
    const page = await pageWith(null);
    expect(await text(page, ".export-screen")).toBe(
      "Export\n\nExport opens after a review — drop a document and clear its entity table first.",
    );
    await showExport(page, doc({ entities: undefined, state: "held", reviewed: false }));
    expect(await page.locator(".export-screen button").count()).toBe(0);
  });

  it("an unreviewed document meets the review gate, with the review offered when the shell gives it", async () => {
    const page = await pageWith(doc({ reviewed: false }), ["openReview", "back", "home"]);
    expect(await text(page, ".screen-sub")).toBe("The review is the gate — nothing exports without your yes.");
    expect(await text(page, '[data-row="unreviewed"]')).toBe(
      "⚠ This document hasn’t been reviewed. Walk the entity table, then confirm with “✓ Confirm & finish review” at the bottom of the review rail.",
    );
    expect(await rowTone(page, "unreviewed")).toBe("amber");
    expect(await copyButton(page).count()).toBe(0);
    await page.getByRole("button", { name: "Open the review" }).click();
    expect(await actionsTaken(page)).toEqual(["openReview"]);

    await showExport(page, doc({ reviewed: false }), []);
    expect(await page.getByRole("button", { name: "Open the review" }).count()).toBe(0);
  });

  it("the sample passes the gate without a review and says it is the sample", async () => {
    const page = await pageWith(doc({ reviewed: false, sample: true, name: "sample-nda.txt" }));
    expect(await text(page, '[data-row="sample"]')).toBe("⚠ Sample document — entities come from the demo set");
    expect(await copyButton(page).isEnabled()).toBe(true);
  });
});

describe("rows and tones", () => {
  it.each<[string, RecordJson, string, [string, string, string][]]>([
    [
      "nothing left readable",
      doc(),
      "2 found. You redacted 2 of them, in 2 places.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy"],
        ["fragments", "amber", "⚠ Partial names may survive: Mira — read the redacted copy once before sending. The check can only vouch for names on the list."],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
      ],
    ],
    [
      "one place and one left readable",
      doc({ text: "Mira Vos came to Delft.", entities: [row("Mira Vos", "[Person1]"), ignored("Delft", "[Address1]")] }),
      "2 found. You redacted 1 of them, in 1 place. 1 left readable.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy — the 1 you left readable is still in it, on purpose"],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
        ["visible", "amber", "⚠ You chose to leave 1 name visible: Delft"],
      ],
    ],
    [
      "two left readable, one of them boilerplate",
      doc({ entities: [row("Mira Vos", "[Person1]"), ignored("Delft", "[Address1]"), boilerplate("Effective Date", "[Term1]")] }),
      "3 found. You redacted 1 of them, in 1 place. 2 left readable.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy — the 2 you left readable are still in it, on purpose"],
        ["fragments", "amber", "⚠ Partial names may survive: Mira — read the redacted copy once before sending. The check can only vouch for names on the list."],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
        ["visible", "amber", "⚠ You chose to leave 1 name visible: Delft"],
      ],
    ],
    [
      "an empty table, zero places",
      doc({ entities: [] }),
      "0 found. You redacted 0 of them, in 0 places.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy"],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
        ["unmarked", "amber", "⚠ Nothing is marked yet — this export would be identical to the original document"],
      ],
    ],
    [
      // The kept text "Person1" is spelled out again by its own tag: a survivor.
      "a survivor",
      doc({ text: "Person1 met Mira Vos.", entities: [row("Person1", "[Person1]"), row("Mira Vos", "[Person2]")] }),
      "2 found. You redacted 2 of them, in 2 places.",
      [
        ["check", "held", "✗ Double-checked: 1 listed span(s) still present — export held"],
        ["fragments", "amber", "⚠ Partial names may survive: Person1 — read the redacted copy once before sending. The check can only vouch for names on the list."],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
      ],
    ],
    [
      "an incomplete run",
      doc({ engineComplete: false, completeBy: { wide: true, rails: false, residue: false } }),
      "2 found. You redacted 2 of them, in 2 places.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy"],
        ["fragments", "amber", "⚠ Partial names may survive: Mira — read the redacted copy once before sending. The check can only vouch for names on the list."],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
        ["incomplete", "held", "✗ The engine run did not finish (rails, residue) — the export is held. Re-drop the document to try again."],
      ],
    ],
    [
      "nothing kept",
      doc({ entities: [ignored("Mira Vos", "[Person1]"), ignored("Acme Widget Ltd", "[Company1]")] }),
      "2 found. You redacted 0 of them, in 0 places. 2 left readable.",
      [
        ["check", "plain", "✓ Double-checked: every name you chose to redact is gone from this copy — the 2 you left readable are still in it, on purpose"],
        ["network", "plain", "✓ 0 outbound connections from this app during this run"],
        ["visible", "amber", "⚠ You chose to leave 2 names visible: Mira Vos, Acme Widget Ltd"],
        ["nothing-kept", "held", "✗ Nothing is kept — this export would leave every found name visible. Go back to the review and redact them again first."],
      ],
    ],
  ])("%s", async (_, record, summary, rows) => {
    const page = await pageWith(record);
    expect(await text(page, '[data-row="summary"]')).toBe(summary);
    const shown = await page.locator(".xchecks [data-row]").evaluateAll((nodes) =>
      nodes.map((n) => [n.getAttribute("data-row"), n.getAttribute("data-tone"), (n as HTMLElement).innerText]),
    );
    expect(shown).toEqual(rows);
  });

  it("draws held rows dark red on a pale red wash with a bar at the left, warnings in amber", async () => {
    const page = await pageWith(doc({ engineComplete: false, completeBy: { rails: false } }));
    const style = (id: string) =>
      page.locator(`[data-row="${id}"]`).evaluate((n) => {
        const s = getComputedStyle(n);
        return { bar: `${s.borderLeftWidth} ${s.borderLeftStyle}`, wash: s.backgroundColor, ink: s.color };
      });
    const held = await style("incomplete");
    expect(held.bar).toBe("4px solid");
    expect(held.wash).not.toBe("rgba(0, 0, 0, 0)");
    const amber = await style("fragments");
    expect(amber.wash).not.toBe(held.wash);
    expect((await style("network")).wash).toBe("rgba(0, 0, 0, 0)");
  });

  it.each<[string, boolean, RecordJson]>([
    ["a survivor", true, doc({ text: "Person1 met Mira Vos.", entities: [row("Person1", "[Person1]"), row("Mira Vos", "[Person2]")] })],
    ["an incomplete run", true, doc({ engineComplete: false, completeBy: { rails: false } })],
    ["nothing kept", true, doc({ entities: [ignored("Mira Vos", "[Person1]")] })],
    ["an empty table", false, doc({ entities: [] })],
  ])("%s: copy and save blocked = %s, receipt and keys always offered", async (_, blocked, record) => {
    const page = await pageWith(record);
    for (const button of [copyButton(page), saveButton(page)]) {
      expect(await button.isDisabled()).toBe(blocked);
    }
    expect(await copyButton(page).getAttribute("title")).toBe(blocked ? "Held — see the checks above" : "Copy the redacted text — ready to paste into any AI");
    expect(await saveButton(page).getAttribute("title")).toBe(blocked ? "Held — see the checks above" : null);
    for (const name of ["Export receipt", "Name key (.txt)", "Name key (.json)"]) {
      expect(await page.getByRole("button", { name }).isEnabled()).toBe(true);
    }
  });

  it("shows the receipt card, the key note and the notes", async () => {
    const page = await pageWith(doc({ entities: [row("Mira Vos", "[Person3]"), ignored("Delft", "[Address1]"), boilerplate("Effective Date", "[Term1]")] }));
    expect(await text(page, ".xreceipt dl")).toBe(
      [
        "1 kept\nentities redacted across 1 occurrences",
        "2 left visible\n1 boilerplate · 1 by your explicit decision",
        "Verified\nexport re-checked by extraction; original file untouched",
        "Private\nnothing was uploaded · processed on this machine only",
      ].join("\n"),
    );
    expect(await text(page, ".xkey")).toBe(
      "⚠ The two name keys below reverse every redaction in this document. Keep them on this computer — never attach either one to the redacted copy.\n\nName key (.txt) · Name key (.json)\n\nTags apply to this document only — Person 1 here is not Person 1 anywhere else.",
    );
    expect(await page.locator(".xkey b").innerText()).toBe("The two name keys below reverse every redaction in this document.");
    expect(await page.locator(".xnote").allInnerTexts()).toEqual([
      "Next: paste the redacted text into the AI you already use — ChatGPT, Claude, Copilot, Gemini. If the reply mentions [Person3], keep the name key beside you; there's no auto-unmask, by design.",
      "One thing only you can do: read the redacted copy once — if nothing there names anyone, it's ready to paste.",
    ]);
  });

  it("a Word document carries its scope headline; a plain-text one has none", async () => {
    const docx = {
      items: [{ kind: "body" }, { kind: "comment" }, { kind: "deleted" }],
      inventory: { binaryFlagged: ["word/media/a.png", "word/media/b.png"], unrecognized: [], invalid: [] },
      complete: true,
      warnings: [],
    };
    const page = await pageWith(doc({ name: "Memo.docx", docx }));
    expect(await text(page, '[data-row="headline"]')).toBe(
      "⚠ This export is text only — the document's body text, written out as a new file, so nothing from the original container can be hiding inside it. Read out of it but NOT in this export: comments and tracked deletions — none of that went through the entity table. Present in the file but not extracted: 2 parts (embedded objects, media, macros, or parts that could not be read). The original Memo.docx on your disk is untouched and still carries every bit of it. Send this redacted text — never the original file.",
    );
    await showExport(page, doc());
    expect(await page.locator('[data-row="headline"]').count()).toBe(0);
  });

  it("offers the links the shell gives", async () => {
    const page = await pageWith(doc(), ["back", "home", "next"]);
    expect(await page.locator(".xlinks button").allInnerTexts()).toEqual(["Next document to review →", "← Back to the queue"]);
    await page.getByRole("button", { name: "← Back to review" }).click();
    await page.getByRole("button", { name: "Next document to review →" }).click();
    await page.getByRole("button", { name: "← Back to the queue" }).click();
    expect(await actionsTaken(page)).toEqual(["back", "next", "home"]);

    await showExport(page, doc(), []);
    expect(await page.locator(".xlinks button").count()).toBe(0);
    expect(await page.getByRole("button", { name: "← Back to review" }).count()).toBe(0);
  });
});

describe("copy", () => {
  it("puts the redacted text on the clipboard and shows the copied flag for 2,500 ms", async () => {
    const page = await pageWith(doc(), [], { fakeClock: true });
    // Time stands still from here on except when the test moves it.
    await page.clock.pauseAt(new Date(Date.now() + 60_000));
    await copyButton(page).click();
    await expect.poll(() => copyButton(page).innerText()).toBe("Copied ✓ — paste it anywhere");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(MINUTES_RED);
    await page.clock.runFor(2_400);
    expect(await copyButton(page).innerText()).toBe("Copied ✓ — paste it anywhere");
    await page.clock.runFor(100);
    await expect.poll(() => copyButton(page).innerText()).toBe("Copy redacted text");
  });

  it("falls back to the copy command on a hidden field when the clipboard is refused", async () => {
    const page = await pageWith(doc(), [], { clipboard: "refuse" });
    await copyButton(page).click();
    await expect.poll(() => copyButton(page).innerText()).toBe("Copied ✓ — paste it anywhere");
    expect(await page.evaluate(() => (window as unknown as { __commandCopies: string[] }).__commandCopies)).toEqual([MINUTES_RED]);
    // The field is gone again.
    expect(await page.locator("textarea").count()).toBe(0);
    expect(await page.locator('[data-row="error"]').count()).toBe(0);
  });

  it("reports a clipboard it cannot reach, and the next copy or save clears the report", async () => {
    const page = await pageWith(doc(), [], { clipboard: "broken" });
    await copyButton(page).click();
    const error = page.getByRole("alert");
    await expect.poll(() => error.innerText()).toBe("✗ Couldn’t reach the clipboard — use “Save as file…” instead.");
    expect(await rowTone(page, "error")).toBe("held");
    expect(await copyButton(page).innerText()).toBe("Copy redacted text");
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Export receipt" }).click();
    await download;
    await expect.poll(() => page.getByRole("alert").count()).toBe(0);
  });
});

describe("saving in developer preview", () => {
  it.each<[string, string, (content: string) => void]>([
    ["Save as file…", "Minutes.final.redacted.txt", (content) => expect(content).toBe(MINUTES_RED)],
    [
      "Export receipt",
      "Minutes.final.receipt.txt",
      (content) => {
        const lines = content.split("\n");
        expect(lines[0]).toBe("Velmora Redact — redaction receipt");
        expect(lines).toContain("file: Minutes.final.txt");
        expect(lines).toContain("2 kept · 0 left visible · 2 occurrences redacted");
        expect(content.endsWith("\n")).toBe(false);
      },
    ],
    ["Name key (.txt)", "DO-NOT-SEND-Minutes.final.namekey.txt", (content) => expect(content).toBe("[Person1]\tMira Vos\n[Company1]\tAcme Widget Ltd")],
    [
      "Name key (.json)",
      "DO-NOT-SEND-Minutes.final.namekey.json",
      (content) =>
        expect(JSON.parse(content)).toEqual({
          WARNING: "This is the re-identification key. NEVER ship it with the redacted document.",
          source: "Minutes.final.txt",
          entities: [
            { tag: "[Person1]", original: "Mira Vos", cls: "person", src: "one pass" },
            { tag: "[Company1]", original: "Acme Widget Ltd", cls: "org", src: "one pass" },
          ],
        }),
    ],
  ])("%s downloads %s with its exact content", async (label, proposed, check) => {
    const page = await pageWith(doc(), ["home"]);
    expect(await page.getByRole("button", { name: "← Back to the queue" }).count()).toBe(1);
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: label }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe(proposed);
    check(readFileSync((await file.path())!, "utf8"));
    await expect.poll(() => page.locator('[data-row="saved"]').innerText()).toBe(`Saved: ${proposed}`);
    expect(await rowTone(page, "saved")).toBe("green");
    expect(await page.locator(".xlinks").innerText()).toBe("Done — start another document →");
  });

  it("still saves the (empty) name key of a blocked export", async () => {
    const page = await pageWith(doc({ entities: [ignored("Mira Vos", "[Person1]")] }));
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Name key (.txt)" }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe("DO-NOT-SEND-Minutes.final.namekey.txt");
    expect(readFileSync((await file.path())!, "utf8")).toBe("");
  });

  it("a screen opened for another document starts over", async () => {
    const page = await pageWith(doc(), ["home"]);
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Export receipt" }).click();
    await download;
    await page.locator('[data-row="saved"]').waitFor();
    await showExport(page, doc(), ["home"]);
    expect(await page.locator('[data-row="saved"]').count()).toBe(0);
    expect(await page.locator(".xlinks").innerText()).toBe("← Back to the queue");
  });
});

describe("saving inside the host", () => {
  it("opens the dialog with the proposed name and title, then writes the text to the chosen path", async () => {
    const page = await pageWith(doc(), ["home"], { bridge: { dialog: "/home/ana/out/minutes.txt" } });
    await saveButton(page).click();
    await expect.poll(() => page.locator('[data-row="saved"]').innerText()).toBe("Saved: /home/ana/out/minutes.txt");
    expect(await bridgeCalls(page)).toEqual([
      { cmd: "dialog_save", args: { defaultPath: "Minutes.final.redacted.txt", title: "Save the redacted copy" } },
      { cmd: "write_text_file", args: { path: "/home/ana/out/minutes.txt", contents: MINUTES_RED } },
    ]);
  });

  it.each<[string, Record<string, unknown>]>([
    ["Export receipt", { defaultPath: "Minutes.final.receipt.txt" }],
    ["Name key (.txt)", { defaultPath: "DO-NOT-SEND-Minutes.final.namekey.txt", title: "Save the name key (keep private)" }],
    ["Name key (.json)", { defaultPath: "DO-NOT-SEND-Minutes.final.namekey.json", title: "Save the name key (keep private)" }],
  ])("%s proposes its name and title", async (label, args) => {
    const page = await pageWith(doc(), [], { bridge: { dialog: null } });
    await page.getByRole("button", { name: label }).click();
    await expect.poll(() => bridgeCalls(page)).toEqual([{ cmd: "dialog_save", args }]);
  });

  it("a cancelled dialog writes nothing, keeps the earlier Saved row and shows no error", async () => {
    const page = await pageWith(doc(), ["home"], { bridge: { dialog: "/home/ana/minutes.receipt.txt" } });
    await page.getByRole("button", { name: "Export receipt" }).click();
    await page.locator('[data-row="saved"]').waitFor();
    await setBridge(page, { dialog: null });
    await page.getByRole("button", { name: "Name key (.txt)" }).click();
    await expect.poll(async () => (await bridgeCalls(page)).map((c) => c.cmd)).toEqual(["dialog_save", "write_text_file", "dialog_save"]);
    expect(await page.locator('[data-row="saved"]').innerText()).toBe("Saved: /home/ana/minutes.receipt.txt");
    expect(await page.locator('[data-row="error"]').count()).toBe(0);
    expect(await page.locator(".xlinks").innerText()).toBe("Done — start another document →");
  });

  it("a failed write shows the host's message, and the next save clears it", async () => {
    const page = await pageWith(doc(), [], { bridge: { dialog: "/ro/minutes.txt", writeError: "write /ro/minutes.txt: Permission denied" } });
    await saveButton(page).click();
    await expect
      .poll(() => page.getByRole("alert").innerText())
      .toBe("✗ Couldn’t save the file: write /ro/minutes.txt: Permission denied. Try a different folder.");
    expect(await page.locator('[data-row="saved"]').count()).toBe(0);
    await setBridge(page, { dialog: "/home/ana/minutes.txt", writeError: undefined });
    await saveButton(page).click();
    await expect.poll(() => page.locator('[data-row="saved"]').innerText()).toBe("Saved: /home/ana/minutes.txt");
    expect(await page.getByRole("alert").count()).toBe(0);
  });
});
