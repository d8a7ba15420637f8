// Protected terms typed with plain characters reach a document that writes them otherwise: a Word file
// whose writer turned the apostrophe of a name curly, and a PDF whose PostScript writer drew the
// hyphens of a reference as minus signs. Neither form may reach the saved copy. Each document also
// names a person the fixed rules find, so the review has rows whatever becomes of the terms.
// Regression: the redacted copy kept both, and the export said none of the listed spans appeared.
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { settledRows } from "./queue.ts";
import { saveDialogTo } from "./saveDialog.ts";

const current = perTestWindows();
const TERMS_KEY = "velmora-red.protected-terms";

/** Clicks the button whose text is `label` once it is there and enabled. */
async function clickWhenEnabled(w: AppWindow, label: string): Promise<void> {
  await until(`the button “${label}” to be enabled`, () =>
    w.session
      .execute<boolean>(
        "return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0] && !b.disabled)",
        [label],
      )
      .then((ok) => ok || undefined),
  );
  await w.clickButton(label);
}

/** With no engine and `terms` stored, picks `path` and opens its review; answers the review's row texts. */
async function reviewOf(path: string, name: string, terms: string[]): Promise<{ w: AppWindow; rows: string[] }> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  await w.session.execute("localStorage.setItem(arguments[0], arguments[1])", [TERMS_KEY, JSON.stringify(terms)]);
  await w.chooseFiles([path]);
  const [row] = await settledRows(w, 1);
  expect(row).toMatchObject({ name, state: "ready" });

  await w.session.execute("document.querySelector(arguments[0]).click()", [`button[aria-label="Review ${name}"]`]);
  const rows = await until("the review's entity rows", async () => {
    const texts = await w.session.execute<string[]>("return [...document.querySelectorAll('.rv-erow[data-key] .rv-erow-text')].map((e) => e.textContent)");
    return texts.length > 0 ? texts : undefined;
  });
  return { w, rows };
}

/** Confirms every row of the open review, finishes it, saves the redacted copy and answers its text. */
async function finishAndSave(w: AppWindow, name: string): Promise<string> {
  await until("every row decided", async () => {
    const pending = await w.session.execute<boolean>(`
      [...document.querySelectorAll('button')].filter((b) => /^Confirm all \\d/.test(b.textContent.trim()) && !b.disabled).forEach((b) => b.click());
      return !!document.querySelector('.rv-foot-next');`);
    return pending ? undefined : true;
  });
  await clickWhenEnabled(w, "✓ Confirm & finish review");

  const chosen = join(current.home.files, `${name}.redacted.txt`);
  await clickWhenEnabled(w, "Save as file…");
  await saveDialogTo("Save the redacted copy", chosen);
  await until("the “Saved:” row", () =>
    w.session.execute<string | null>("return document.querySelector(\"[data-row='saved']\")?.textContent ?? null").then((t) => t ?? undefined),
    30_000,
  );
  return readFileSync(chosen, "utf8");
}

async function savedCopyOf(path: string, name: string, terms: string[]): Promise<{ saved: string; rows: string[] }> {
  const { w, rows } = await reviewOf(path, name, terms);
  return { saved: await finishAndSave(w, name), rows };
}

/** The review's redacted pane as the user reads it. */
const redactedPane = (w: AppWindow) => w.session.execute<string>("return document.querySelector('[aria-label=\"Redacted\"] .rv-doc-text')?.textContent ?? ''");
/** The count the entity row of `text` shows. */
const rowCount = (w: AppWindow, text: string) =>
  w.session.execute<string | null>(
    "const row = [...document.querySelectorAll('.rv-erow[data-key]')].find((e) => e.querySelector('.rv-erow-text')?.textContent === arguments[0]); return row?.querySelector('.rv-erow-occ')?.textContent ?? null",
    [text],
  );

describe("protected terms typed with plain characters", () => {
  it("hide a name a Word writer spelt with a curly apostrophe", async () => {
    // pandoc's smart punctuation writes the apostrophe as U+2019, as Word's autocorrect does.
    const source = join(current.home.files, "lease.md");
    writeFileSync(source, "# Lease\n\nDear Ms Harriet Olusegun,\n\nWork on l'Aubépine resumes in June; the l'Aubépine budget is agreed.\n");
    const docx = join(current.home.files, "lease.docx");
    execFileSync("pandoc", ["-f", "markdown+smart", "-t", "docx", "-o", docx, source]);
    const body = execFileSync("unzip", ["-p", docx, "word/document.xml"], { encoding: "utf8" });
    expect(body).toContain("l\u2019Aubépine");
    expect(body).not.toContain("l'Aubépine");

    const { saved, rows } = await savedCopyOf(docx, "lease.docx", ["l'Aubépine"]);
    expect(saved).toContain("resumes in June; the ");
    expect(saved).not.toMatch(/Aubépine/i);
    expect(rows.some((t) => /^l.Aubépine$/.test(t)), JSON.stringify(rows)).toBe(true);
  });

  it("hide a reference a PostScript writer set with minus signs", async () => {
    // Helvetica with its hyphen slot drawn as the minus glyph; Ghostscript maps it to U+2212.
    const ps = join(current.home.files, "invoice.ps");
    writeFileSync(
      ps,
      [
        "%!PS",
        "/Helvetica findfont dup length dict begin",
        "  { 1 index /FID ne { def } { pop pop } ifelse } forall",
        "  /Encoding Encoding 256 array copy dup 45 /minus put def",
        "  currentdict",
        "end /Helvetica-Minus exch definefont pop",
        "/Helvetica-Minus findfont 12 scalefont setfont",
        "72 740 moveto (Dear Ms Harriet Olusegun,) show",
        "72 720 moveto (Invoice reference INV-88412-ZX for the delivery of May.) show",
        "72 700 moveto (Please quote INV-88412-ZX on every payment.) show",
        "showpage",
        "",
      ].join("\n"),
    );
    const pdf = join(current.home.files, "invoice.pdf");
    execFileSync("gs", ["-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", `-sOutputFile=${pdf}`, ps]);
    const extracted = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    expect(extracted).toContain("INV\u221288412\u2212ZX");

    const { saved, rows } = await savedCopyOf(pdf, "invoice.pdf", ["INV-88412-ZX"]);
    expect(saved).toContain("for the delivery of May.");
    expect(saved).not.toContain("88412");
    expect(saved).not.toMatch(/ZX/);
    expect(rows.some((t) => /^INV.88412.ZX$/.test(t)), JSON.stringify(rows)).toBe(true);
  });

  it("spare an ordinary word in lower case until the row is marked “Also lower case”", async () => {
    const path = join(current.home.files, "note.txt");
    writeFileSync(path, "Will Harper called on Monday.\nThe builder will be there at nine.\nA kestrel hovered over the yard.\n");
    const { w, rows } = await reviewOf(path, "note.txt", ["Will", "Kestrel"]);
    expect(rows).toEqual(expect.arrayContaining(["Will", "Kestrel"]));
    expect(await rowCount(w, "Will")).toBe("×1");
    // The term stands only in lower case: its row hides nothing, and says so.
    expect(await rowCount(w, "Kestrel")).toBe("only in lower case — not hidden");
    expect(await until("the redacted pane", () => redactedPane(w).then((t) => (t.includes("at nine") ? t : undefined)))).toContain(
      "The builder will be there",
    );

    await w.session.execute(
      "[...document.querySelectorAll('.rv-erow[data-key]')].find((e) => e.querySelector('.rv-erow-text')?.textContent === 'Will').querySelector('.rv-case-free').click()",
    );
    await until("the lower-case occurrence hidden", () => redactedPane(w).then((t) => (t.includes("builder will") ? undefined : t)));
    expect(await rowCount(w, "Will")).toBe("×2");
    expect(await rowCount(w, "Kestrel")).toBe("only in lower case — not hidden");

    const saved = await finishAndSave(w, "note.txt");
    // The row that hides nothing is not counted as found.
    const summary = await w.session.execute<string>("return document.querySelector(\"[data-row='summary'] b\")?.textContent ?? ''");
    const found = rows.length - 1;
    expect(summary).toMatch(new RegExp(`^${found} found\\. You redacted ${found} of them, in \\d+ places?\\.$`));
    expect(saved).toContain(" be there at nine.");
    expect(saved).not.toMatch(/will/i);
    expect(saved).toContain("A kestrel hovered over the yard.");
  });
});
