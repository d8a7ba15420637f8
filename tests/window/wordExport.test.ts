// The redacted Word document saved from the export screen in the real window: a .docx picked,
// reviewed, rebuilt and saved through the native dialog; the saved file is checked with unzip and
// the app's own read-back, and converted by LibreOffice.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { describe, expect, it } from "vitest";
import { auditDocx } from "../../app/frontend/src/export/docx/auditDocx.ts";
import { unpackDocx, whereFound } from "../fixtures/docx/searchPackage.ts";
import { BEYOND_PLANTS, BODY_NAME, beyondBodyReport } from "../fixtures/docx/beyondBodyReport.ts";
import { PLANTS, trapDocument } from "../fixtures/docx/trapDocument.ts";
import { perTestWindows, until, type AppWindow } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();
const VISIBLE = PLANTS.filter((p) => p.visible).map((p) => p.name);

// The wide sweep lists every name the page shows; the classification calls each a person.
const scenario = {
  default: "generic",
  replies: [
    ...VISIBLE.map((name) => ({ match: `Term: "${name}"`, reply: "person" })),
    { match: "TEXT CHUNK:\n", reply: VISIBLE.map((name) => `PERSON: ${name}`).join("\n") },
    { match: "DOCUMENT (already partially masked):\n", reply: "NONE" },
  ],
};

async function clickWhenEnabled(w: AppWindow, label: string): Promise<void> {
  await until(`“${label}” enabled`, () =>
    w.session
      .execute<boolean>("return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0] && !b.disabled)", [label])
      .then((ok) => ok || undefined),
  );
  // A toast at the foot of the window can lie over a button scrolled only just into view.
  await w.session.execute(
    "[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0])?.scrollIntoView({ block: 'center' })",
    [label],
  );
  await w.clickButton(label);
}

/** Opens the review of a read document and waits for its rows. */
async function openReview(w: AppWindow, name: string): Promise<void> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  await until("the review's rows", () =>
    w.session.execute<number>("return document.querySelectorAll('.rv-erow').length").then((n) => (n > 0 ? true : undefined)),
  );
}

/** Confirms every pending row and finishes the review, up to the export screen. */
async function finishReview(w: AppWindow): Promise<void> {
  await until("every row decided", async () => {
    const pending = await w.session.execute<boolean>(`
      [...document.querySelectorAll('button')].filter((b) => /^Confirm all \\d/.test(b.textContent.trim()) && !b.disabled).forEach((b) => b.click());
      return !!document.querySelector('.rv-foot-next');`);
    return pending ? undefined : true;
  });
  await clickWhenEnabled(w, "✓ Confirm & finish review");
  await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));
}

/** Saves the Word copy through the dialog to `chosen` and waits for the “Saved:” row. */
async function saveWordCopy(w: AppWindow, chosen: string): Promise<void> {
  await clickWhenEnabled(w, "Save redacted Word document");
  await saveDialogTo("Save the redacted Word document", chosen);
  const saved = await until("the “Saved:” row", () =>
    w.session.execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null").then((t) => t ?? undefined),
    60_000,
  );
  expect(saved).toBe(`Saved: ${chosen}`);
}

describe("the export screen’s “Save redacted Word document”", () => {
  it("saves a rebuilt .docx through the dialog that holds none of the trap’s names and passes the checks", async () => {
    const w = await current.open(current.home.scenario(scenario));
    await w.waitForRail("Engine ready · 127.0.0.1");
    const picked = join(current.home.files, "trap.docx");
    writeFileSync(picked, trapDocument({ mention: true }));
    await w.chooseFiles([picked]);
    const rows = await settledRows(w, 1);
    expect(rows.map((r) => r.state)).toEqual(["ready"]);

    await openReview(w, "trap.docx");
    await finishReview(w);

    // Its headers, footers and notes went through the review with the body: the screen says so.
    const headline = await w.session.execute<string>("return document.querySelector(\"[data-row='headline']\").textContent");
    expect(headline).toContain("headers, footers, footnotes and endnotes went through the entity table with the body, and the Word copy keeps them, masked with its rows;");
    // The receipt lists the pictures the Word document replaces.
    const receiptPath = join(current.home.files, "trap.receipt.txt");
    await w.clickButton("Export receipt");
    await saveDialogTo("Save", receiptPath);
    const receipt = await until("the saved receipt", async () => {
      try {
        return readFileSync(receiptPath, "utf8") || undefined;
      } catch {
        return undefined;
      }
    });
    expect(receipt.split("\n")).toContain("pictures: 1 picture replaced by grey boxes of the same size in the Word copy (word/media/image1.png)");

    const chosen = join(current.home.files, "trap.redacted.docx");
    await saveWordCopy(w, chosen);

    const bytes = new Uint8Array(readFileSync(chosen));
    // The window's own compressor deflated the XML parts, as a word processor's file would be.
    expect(execFileSync("unzip", ["-v", chosen], { encoding: "utf8" })).toMatch(/Defl:\w\s+\d+\s+\d+%\s+\S+\s+\S+\s+[0-9a-f]{8}\s+word\/document\.xml/);
    const files = unpackDocx(bytes, current.home.root);
    expect([...files.keys()].filter((n) => /comments|people|customXml|custom\.xml|glossary|vbaProject|embeddings|activeX|thumbnail|media\//.test(n))).toEqual([]);
    expect(PLANTS.flatMap((plant) => whereFound(files, plant.name).map((path) => `${plant.place}: ${path}`))).toEqual([]);
    const rowsAsHidden = VISIBLE.map((text, i) => ({ text, tag: `[Person${i + 1}]` }));
    expect(await auditDocx(bytes, rowsAsHidden)).toEqual([]);
    expect(files.get("word/document.xml")).toMatch(/<w:r><w:rPr><w:b\/><\/w:rPr><w:t xml:space="preserve">\[Person\d+\]<\/w:t><\/w:r>/);

    const profile = pathToFileURL(join(current.home.root, "lo-profile")).href;
    execFileSync("soffice", [`-env:UserInstallation=${profile}`, "--headless", "--convert-to", "pdf", "--outdir", current.home.root, chosen], { stdio: "pipe", timeout: 120_000 });
    const pdfText = execFileSync("pdftotext", [join(current.home.root, "trap.redacted.pdf"), "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    expect(pdfText).toContain("image removed");
    expect(PLANTS.filter((p) => pdfText.includes(p.name)).map((p) => p.place)).toEqual([]);
  });
  it("reviews the names a header, a footer and a footnote hold, saying where they stand, and saves a copy with none of them", async () => {
    const beyond = BEYOND_PLANTS.map((p) => p.name);
    const names = [BODY_NAME, ...beyond];
    const w = await current.open(
      current.home.scenario({
        default: "generic",
        replies: [
          ...names.map((name) => ({ match: `Term: "${name}"`, reply: "person" })),
          { match: "TEXT CHUNK:\n", reply: names.map((name) => `PERSON: ${name}`).join("\n") },
          { match: "DOCUMENT (already partially masked):\n", reply: "NONE" },
        ],
      }),
    );
    await w.waitForRail("Engine ready · 127.0.0.1");
    const picked = join(current.home.files, "Survey.docx");
    writeFileSync(picked, await beyondBodyReport());
    await w.chooseFiles([picked]);
    expect((await settledRows(w, 1)).map((r) => r.state)).toEqual(["ready"]);

    await openReview(w, "Survey.docx");
    const table = await w.session.execute<[string, string | null][]>(
      "return [...document.querySelectorAll('.rv-erow')].map((r) => [r.querySelector('.rv-erow-text').textContent, r.querySelector('.rv-erow-where')?.textContent ?? null])",
    );
    const placeOf = new Map(table);
    expect(BEYOND_PLANTS.flatMap((p) => [p.name, p.phone]).map((text) => [text, placeOf.get(text)])).toEqual(
      BEYOND_PLANTS.flatMap((p) => [[p.name, `in a ${p.place}`], [p.phone, `in a ${p.place}`]]),
    );
    expect(placeOf.get(BODY_NAME)).toBeNull();
    await finishReview(w);

    const chosen = join(current.home.files, "Survey.redacted.docx");
    await saveWordCopy(w, chosen);
    const files = unpackDocx(new Uint8Array(readFileSync(chosen)), current.home.root);
    const found = [...BEYOND_PLANTS.flatMap((p) => [p.name, p.phone]), BODY_NAME].flatMap((text) => whereFound(files, text).map((path) => `${text}: ${path}`));
    expect(found).toEqual([]);

    // An office suite shows the header, footer and footnote with their tags in place.
    const profile = pathToFileURL(join(current.home.root, "lo-profile")).href;
    execFileSync("soffice", [`-env:UserInstallation=${profile}`, "--headless", "--convert-to", "pdf", "--outdir", current.home.root, chosen], { stdio: "pipe", timeout: 120_000 });
    const pdfText = execFileSync("pdftotext", [join(current.home.root, "Survey.redacted.pdf"), "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    expect(pdfText).toMatch(/Prepared for Ms \[Person\d+\] by the lettings office · tel\. \[Phone\d+\]/);
    expect(pdfText).toMatch(/Questions about this report go to Dr \[Person\d+\] on \[Phone\d+\]\./);
    expect(pdfText).toMatch(/Mr \[Person\d+\] confirmed the leak by telephone on \[Phone\d+\]\./);
  });
});
