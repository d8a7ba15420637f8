// The redacted PDF in the real window: a two-page PDF with a name in every hiding place is picked,
// reviewed and saved as a redacted PDF through the native dialog; the saved file is then read with
// other programs (pdftotext, the PDF library, qpdf, pdfimages and pdftoppm with tesseract).
import { readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { TRAP_NAMES, TRAP_PROSE, trapPdf } from "../fixtures/pdf/trapPdf.ts";
import { eofCount, everyReading, forbiddenKeysIn, namesFound, pageLikeness, wordsKept } from "../fixtures/pdf/redactedPdfChecks.ts";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();
const NAMES = Object.values(TRAP_NAMES);

async function confirmEveryGuess(w: AppWindow): Promise<void> {
  for (;;) {
    const pending = await w.session.execute<string | null>(
      "return [...document.querySelectorAll('button')].map((b) => b.textContent.trim()).find((t) => t.startsWith('Confirm — redact as')) ?? null",
    );
    if (pending === null) return;
    await w.clickButton(pending);
  }
}

function rowText(w: AppWindow, row: string): Promise<string | null> {
  return w.session.execute<string | null>(`return document.querySelector("[data-row='${row}']")?.textContent ?? null`);
}

/** Opens a fresh window without a model, picks `pdf` with every planted name a protected term, reviews it, and opens its export. */
async function exportScreenOf(pdf: Uint8Array): Promise<AppWindow> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  // The user's protected terms hold every party, so each is a row of the table.
  await w.session.execute("localStorage.setItem('velmora-red.protected-terms', arguments[0])", [JSON.stringify(NAMES)]);
  const path = join(current.home.files, "lease.pdf");
  writeFileSync(path, pdf);
  await w.chooseFiles([path]);
  const [row] = await settledRows(w, 1, 120_000);
  expect(row).toMatchObject({ name: "lease.pdf", state: "ready" });
  await w.session.execute(`document.querySelector('button[aria-label="Review lease.pdf"]').click()`);
  await until("the review's entity rows", async () =>
    (await w.session.execute<number>("return document.querySelectorAll('.rv-erow[data-key]').length")) > 0 ? true : undefined,
  );
  await confirmEveryGuess(w);
  await w.clickButton("✓ Confirm & finish review");
  await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));
  return w;
}

describe("“Save redacted PDF”", () => {
  it("writes a new PDF from which no hidden name comes back, that reads and looks like the original elsewhere", { timeout: 420_000 }, async () => {
    const original = await trapPdf();
    const w = await exportScreenOf(original);

    const chosen = join(current.home.files, "lease.redacted.pdf");
    await w.clickButton("Save redacted PDF");
    const progress = await until("a page's progress", () => rowText(w, "pdf-progress").then((t) => t ?? undefined));
    expect(progress).toMatch(/^(Redacting page [12] of 2…|Writing the new PDF \(2 pages\)…|Reading back page [12] of 2…)$/);
    // Every page is drawn, read and covered, written by the host and read back before the dialog opens.
    await until("the pages to be redacted and checked", () => rowText(w, "pdf-progress").then((t) => (t === null ? true : undefined)), 240_000);
    expect(await rowText(w, "pdf-choosing")).toBe("Checked — choose where to save the redacted PDF.");
    expect(await rowText(w, "pdf-held")).toBeNull();
    expect(await rowText(w, "pdf-error")).toBeNull();
    await saveDialogTo("Save the redacted PDF", chosen);
    const receipt = await until("the redacted PDF's receipt", () => rowText(w, "pdf-receipt").then((t) => t ?? undefined));
    expect(receipt).toContain("2 pages rebuilt as images at 200 dpi");
    expect(receipt).toContain("pdf: searchable");
    expect(receipt).toContain("not carried over: 2 annotations, 1 form field, 1 embedded attachment and 1 metadata field");
    expect(await rowText(w, "saved")).toBe(`Saved: ${chosen}`);

    const saved = new Uint8Array(readFileSync(chosen));
    expect(eofCount(saved)).toBe(1);
    const readings = await everyReading(saved);
    expect(forbiddenKeysIn(readings.qdf!)).toEqual([]);
    expect(namesFound(readings, NAMES)).toEqual([]);
    // The original gives every name back through the same readers: the check can see them.
    expect(namesFound(await everyReading(original), NAMES).length).toBeGreaterThan(NAMES.length);

    const prose = wordsKept(readings.pdftotext!, TRAP_PROSE.flat());
    expect(prose.kept / prose.total, `missing: ${prose.missing.join(" ")}`).toBeGreaterThanOrEqual(0.95);
    for (const page of [1, 2]) {
      const likeness = pageLikeness(original, saved, page);
      expect(likeness.boxed, `page ${page} has boxes`).toBeGreaterThan(0.002);
      expect(likeness.differing, `page ${page} outside its boxes`).toBeLessThan(0.01);
    }
  });

  it("stops when cancelled, opens no dialog and saves nothing", async () => {
    const w = await exportScreenOf(await trapPdf());
    await w.clickButton("Save redacted PDF");
    await until("a page's progress", () => rowText(w, "pdf-progress").then((t) => t ?? undefined));
    await w.clickButton("Cancel");
    const note = await until("the cancelled note", () => rowText(w, "pdf-cancelled").then((t) => t ?? undefined), 60_000);
    expect(note).toBe("Cancelled — no PDF was saved.");
    expect(await rowText(w, "saved")).toBeNull();
    expect(await rowText(w, "pdf-choosing")).toBeNull();
    expect(readdirSync(current.home.files)).toEqual(["lease.pdf"]);
  });
});
