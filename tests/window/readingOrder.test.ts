// Reading in the real window: a two-column PDF written by LibreOffice reaches the review's original
// pane with every planted name whole and its columns one after the other, and a Word document's
// hidden text is said aloud (queue status, read summary, marks in the original pane, the receipt).
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { forensicLetter } from "../fixtures/docx/packageDocuments.ts";
import { officeLayouts, officeMissing } from "../fixtures/pdf/officeLayouts.ts";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();

function put(name: string, contents: Uint8Array): string {
  const path = join(current.home.files, name);
  writeFileSync(path, contents);
  return path;
}

async function windowWithoutModel(): Promise<AppWindow> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  return w;
}

async function openReview(w: AppWindow, name: string): Promise<void> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  await until(`the review of ${name}`, async () =>
    (await w.session.execute<boolean>(`return !!document.querySelector('section[aria-label="Original"] .rv-sheet')`)) || undefined,
  );
}

function originalText(w: AppWindow): Promise<string> {
  return w.session.execute<string>(`return document.querySelector('section[aria-label="Original"] .rv-sheet').textContent`);
}

/** The text as a finder sees it: a line-end hyphen joined, white space one space. */
const findable = (text: string) => text.replace(/-\n/g, "-").replace(/\s+/g, " ");

const missing = officeMissing();

describe.skipIf(missing !== null)(`a two-column PDF${missing ? ` (skipped: ${missing})` : ""}`, () => {
  it("shows every planted name whole in the original pane, each column read to its foot", async () => {
    // A seed of its own each run: other names at other places in the columns.
    const seed = Date.now() % 100_000;
    const [layout] = officeLayouts(["two-columns"], [seed]);
    const w = await windowWithoutModel();
    await w.chooseFiles([put("newsletter.pdf", layout.pdf)]);

    const [row] = await settledRows(w, 1);
    expect(row.state, `seed ${seed}`).toBe("ready");
    await openReview(w, "newsletter.pdf");
    const shown = await originalText(w);
    const text = findable(shown);
    expect(layout.planted.filter((planted) => !text.includes(findable(planted))), `seed ${seed}: ${shown}`).toEqual([]);
    // The planted strings come in the order they were written: down the first column, then the second.
    const at = layout.planted.slice(0, -1).map((planted) => text.indexOf(findable(planted)));
    expect(at, `seed ${seed}`).toEqual([...at].sort((a, b) => a - b));
  });
});

describe("a Word document with hidden text", () => {
  it("says so in the queue, the read summary, the original pane and the receipt", async () => {
    const w = await windowWithoutModel();
    await w.chooseFiles([put("letter.docx", await forensicLetter())]);

    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("ready");
    // Detection's own label takes the well; the read status stays beside it.
    expect(await w.session.execute<string | null>("return document.querySelector('li.qrow .chip-hidden-text')?.textContent ?? null")).toBe(
      "Read — holds hidden text",
    );
    await openReview(w, "letter.docx");
    const summary = await w.session.execute<string[]>(
      `return [...document.querySelectorAll('section[aria-label="Read summary"] .rv-summary-line')].map((e) => e.textContent)`,
    );
    expect(summary[0]).toMatch(/^\d+ words of body text · \d+ document parts scanned · 1 hidden passage read\.$/);
    const marked = await w.session.execute<{ text: string; title: string }[]>(
      `return [...document.querySelectorAll('section[aria-label="Original"] [data-hidden]')].map((e) => ({ text: e.textContent, title: e.title }))`,
    );
    expect(marked.map((m) => m.text).join("")).toBe(" Call 0612345678.");
    expect(marked[0].title).toMatch(/^Hidden text/);

    // Every row the rules left pending is confirmed on the guided card, then the receipt is saved.
    for (;;) {
      const next = await w.session.execute<string | null>(
        `return [...document.querySelectorAll("button")].map((b) => b.textContent.trim()).find((t) => t.startsWith("Confirm — redact as")) ?? null`,
      );
      if (next === null) break;
      await w.clickButton(next);
    }
    await w.clickButton("✓ Confirm & finish review");
    await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));
    const chosen = join(current.home.files, "letter.receipt.txt");
    await w.clickButton("Export receipt");
    await saveDialogTo("Save", chosen);
    const receipt = await until("the saved receipt", async () => {
      try {
        return readFileSync(chosen, "utf8") || undefined;
      } catch {
        return undefined;
      }
    });
    const line = receipt.split("\n").find((l) => l.startsWith("hidden text:"));
    // The passage is named as it leaves: its phone number is a row of the table, masked by its tag.
    expect(line).toBe("hidden text: 1 passage the author hid in the Word file read and redacted like the body — 1: “Call [Phone1].”");
    expect(receipt).not.toContain("0612345678");
  });
});
