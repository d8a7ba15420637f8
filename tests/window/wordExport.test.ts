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
import { PLANTS, trapDocument } from "../fixtures/docx/trapDocument.ts";
import { perTestWindows, until, type AppWindow } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();
const BEYOND_BODY_NOTE =
  "Its headers, footers and notes go into the Word document too, masked with this review’s rows — the review showed its body text only.";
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
  await w.clickButton(label);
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

    await w.session.execute(`document.querySelector(arguments[0]).click()`, ['button[aria-label="Review trap.docx"]']);
    await until("the review's rows", () =>
      w.session.execute<number>("return document.querySelectorAll('.rv-erow').length").then((n) => (n > 0 ? true : undefined)),
    );
    await until("every row decided", async () => {
      const pending = await w.session.execute<boolean>(`
        [...document.querySelectorAll('button')].filter((b) => /^Confirm all \\d/.test(b.textContent.trim()) && !b.disabled).forEach((b) => b.click());
        return !!document.querySelector('.rv-foot-next');`);
      return pending ? undefined : true;
    });
    await clickWhenEnabled(w, "✓ Confirm & finish review");
    await until("the export screen", () => w.session.execute<boolean>("return !!document.querySelector('.xreceipt')").then((ok) => ok || undefined));

    expect(await w.session.execute("return document.querySelector(\"[data-row='word-beyond-body']\")?.textContent ?? null")).toBe(BEYOND_BODY_NOTE);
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
    await clickWhenEnabled(w, "Save redacted Word document");
    await saveDialogTo("Save the redacted Word document", chosen);
    const saved = await until("the “Saved:” row", () =>
      w.session.execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null").then((t) => t ?? undefined),
      60_000,
    );
    expect(saved).toBe(`Saved: ${chosen}`);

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
});
