// The bulk bar's “documents in their own format” in the real window: two reviewed PDFs and a Word letter
// go into the archive as their redacted text and, beside it, a rebuilt redacted PDF or .docx that gives
// no hidden name back.
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { makePdf, textPage } from "../fixtures/pdf/pdfFixtures.ts";
import { TRAP_NAMES, trapPdf } from "../fixtures/pdf/trapPdf.ts";
import { LETTER_NAMES, officeLetter } from "../fixtures/docx/officeLetter.ts";
import { unpackDocx, whereFound } from "../fixtures/docx/searchPackage.ts";
import { eofCount, everyReading, forbiddenKeysIn, namesFound } from "../fixtures/pdf/redactedPdfChecks.ts";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();
const NAMES = Object.values(TRAP_NAMES);
// The letter's e-mail address goes by its own finder; its names are protected terms too.
const WORD_NAMES = LETTER_NAMES.filter((n) => !n.includes("@"));

async function review(w: AppWindow, name: string): Promise<void> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  for (;;) {
    const pending = await w.session.execute<string | null>(
      "return [...document.querySelectorAll('button')].map((b) => b.textContent.trim()).find((t) => t.startsWith('Confirm — redact as')) ?? null",
    );
    if (pending === null) break;
    await w.clickButton(pending);
  }
  await w.clickButton("✓ Confirm & finish review");
  await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));
  await w.session.execute(`[...document.querySelectorAll(".stepbar button")].find((b) => b.textContent.trim() === "Drop").click()`);
}

describe("the bulk bar with documents in their own format beside their text", () => {
  it("puts each reviewed PDF and Word document into the archive as text and rebuilt in its own format", { timeout: 420_000 }, async () => {
    rmSync(current.home.modelPath);
    const w = await current.open();
    await w.waitForRail("Model not found");
    await w.session.execute("localStorage.setItem('velmora-red.protected-terms', arguments[0])", [JSON.stringify([...NAMES, ...WORD_NAMES])]);
    const lease = join(current.home.files, "lease.pdf");
    writeFileSync(lease, await trapPdf());
    const minutes = join(current.home.files, "minutes.pdf");
    writeFileSync(minutes, await makePdf({ pages: [textPage(["Minutes of the meeting", `Chaired by ${TRAP_NAMES.body}.`, "The budget was agreed."])] }));
    const letter = join(current.home.files, "letter.docx");
    writeFileSync(letter, await officeLetter());
    await w.chooseFiles([lease, minutes, letter]);
    expect((await settledRows(w, 3, 120_000)).map((r) => r.state)).toEqual(["ready", "ready", "ready"]);
    await review(w, "lease.pdf");
    await review(w, "minutes.pdf");
    await review(w, "letter.docx");

    const option = await w.session.call("POST", "/element", {
      using: "xpath",
      value: "//option[normalize-space(.)='Documents in their own format beside their text']",
    });
    await w.session.call("POST", `/element/${option["element-6066-11e4-a52e-4f735466cecf"]}/click`, {});
    const chosen = join(current.home.files, "bundle.zip");
    await w.clickButton("Save bundle (.zip)");
    await saveDialogTo("Save the redacted bundle", chosen);
    const status = await until(
      "the bundle's saved line",
      () => w.session.execute<string | null>("return document.querySelector('.bulkbar-saved')?.textContent ?? null").then((t) => t ?? undefined),
      240_000,
    );
    expect(status).toContain("3 redacted documents saved to");

    const script =
      "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
      "print(json.dumps({i.filename: z.read(i).hex() for i in z.infolist()}))";
    const entries = JSON.parse(execFileSync("python3", ["-c", script, chosen], { encoding: "utf8" })) as Record<string, string>;
    expect(Object.keys(entries)).toEqual([
      "MANIFEST.txt",
      "redacted/lease.redacted.txt",
      "redacted/lease.redacted.pdf",
      "redacted/minutes.redacted.txt",
      "redacted/minutes.redacted.pdf",
      "redacted/letter.redacted.txt",
      "redacted/letter.redacted.docx",
    ]);
    const manifest = Buffer.from(entries["MANIFEST.txt"]!, "hex").toString("utf8");
    expect(manifest).toContain("  redacted/lease.redacted.txt\n  redacted/lease.redacted.pdf\n");
    for (const entry of ["redacted/lease.redacted.pdf", "redacted/minutes.redacted.pdf"]) {
      const pdf = new Uint8Array(Buffer.from(entries[entry]!, "hex"));
      expect(eofCount(pdf), entry).toBe(1);
      const readings = await everyReading(pdf);
      expect(forbiddenKeysIn(readings.qdf!), entry).toEqual([]);
      expect(namesFound(readings, NAMES), entry).toEqual([]);
      expect(readings.pdftotext!.toLowerCase(), entry).toMatch(entry.includes("minutes") ? /budget was agreed/ : /warehouse lease/);
    }
    const word = unpackDocx(new Uint8Array(Buffer.from(entries["redacted/letter.redacted.docx"]!, "hex")), current.home.files);
    expect(word.has("word/document.xml")).toBe(true);
    for (const name of LETTER_NAMES) expect(whereFound(word, name), name).toEqual([]);
    expect(readFileSync(chosen).toString("latin1")).not.toContain(TRAP_NAMES.body);
  });
});
