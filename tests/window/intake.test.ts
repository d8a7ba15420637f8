// Every intake path in the real window: each file is picked in the queue screen's chooser as a user
// picks it, read by the page in the window's own engine, and judged by what the queue and the review
// show. (Chromium reads all of these; the window's engine is another one.)
import { rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { forensicLetter } from "../fixtures/docx/packageDocuments.ts";
import { equation, p, packParts, r, textBox, wordDocument } from "../fixtures/docx/wordParts.ts";
import { appendIncrementalUpdate, columnsPage, encryptedPdf, makePdf, ops, textPage } from "../fixtures/pdf/pdfFixtures.ts";
import { type AppWindow, perTestWindows, until } from "./harness.ts";
import { type Row, settledRows } from "./queue.ts";

const current = perTestWindows();

/** Writes a file to pick; answers its path. */
function put(name: string, contents: string | Uint8Array): string {
  const path = join(current.home.files, name);
  writeFileSync(path, contents);
  return path;
}

/** A window without a model: documents are read and opened for manual redaction, with no engine to wait on. */
async function windowWithoutModel(): Promise<AppWindow> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  return w;
}

/**
 * What the queue shows for a PDF whose pages are all scans of nothing legible (flat images): OCR
 * reads them and finds no text, so the file is held with its reason. Scans with text: ocr.test.ts.
 */
function expectScannedPdfOutcome(row: Row): void {
  expect(row).toMatchObject({ state: "held", reason: "Held — OCR could not read the scanned pages well enough to trust" });
}

/** Opens the review of the row named `name`; answers once its document text is shown. */
async function openReview(w: AppWindow, name: string): Promise<void> {
  await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Review ${name}"]`]);
  await until(`the review of ${name}`, async () =>
    (await w.session.execute<boolean>(`return !!document.querySelector('section[aria-label="Original"] .rv-sheet')`)) || undefined,
  );
}

/** The document text of the open review's original pane. */
function reviewText(w: AppWindow): Promise<string> {
  return w.session.execute<string>(`return document.querySelector('section[aria-label="Original"] .rv-sheet').textContent`);
}

/** The open review's read summary: its sentences, the values it lists (value, label) and its warnings. */
function readSummary(w: AppWindow): Promise<{ lines: string[]; values: string[][]; warnings: string[] }> {
  return w.session.execute(
    `const summary = document.querySelector('section[aria-label="Read summary"]');
     if (!summary) return { lines: [], values: [], warnings: [] };
     const texts = (selector) => [...summary.querySelectorAll(selector)].map((e) => e.textContent);
     return {
       lines: texts(".rv-summary-line"),
       values: [...summary.querySelectorAll(".rv-summary-row")].map((row) => [
         row.querySelector(".rv-summary-value").getAttribute("title"), row.querySelector(".rv-summary-label").textContent]),
       warnings: texts(".rv-summary-warning"),
     };`,
  );
}

describe("a plain-text file with emoji", () => {
  const NAME = "Marguerite Okonkwo";
  // A long run without white space, so the model's chunks are cut inside it, between the two halves of an emoji.
  const letter = `Dear ${NAME},\n\nthe team sent their thanks: ${"🎉".repeat(260)}\n\n${NAME} is copied on this letter.\n`;

  it("is redacted completely with the engine stand-in, its emoji intact", async () => {
    const w = await current.open(
      current.home.scenario({
        default: "NONE",
        replies: [
          { match: `Term: "${NAME}"`, reply: "person" },
          { match: "TEXT CHUNK:\n", reply: `PERSON: ${NAME}` },
        ],
      }),
    );
    await w.waitForRail("Engine ready · 127.0.0.1");
    await w.chooseFiles([put("thanks.txt", letter)]);

    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("ready");
    expect(row.label).toMatch(/^Redacted — [1-9]\d* entities found$/);
    await openReview(w, "thanks.txt");
    expect(await reviewText(w)).toBe(letter);
  });
});

describe("a Word document", () => {
  it("is read with its body text and what a copy would miss", async () => {
    const w = await windowWithoutModel();
    await w.chooseFiles([put("letter.docx", await forensicLetter())]);

    const [row] = await settledRows(w, 1);
    expect(row.state).toBe("ready");
    expect(row.meta).toMatch(/^\d+ words · \d+ parts$/);
    await openReview(w, "letter.docx");
    expect(await reviewText(w)).toContain("Dear Ms Okafor,");
    const summary = await readSummary(w);
    // The letter's author hid a sentence: the summary counts it among what was read.
    expect(summary.lines[0]).toMatch(/^\d+ words of body text · \d+ document parts scanned · 1 hidden passage read\.$/);
    expect(summary.values).toEqual(expect.arrayContaining([["Check with Margaret", "comment · Tom Becker"]]));
  });
});

describe("Word documents whose text hides in boxes, hyphens and equations", () => {
  it("reads a text box once on its own line, a non-breaking hyphen and equation text", async () => {
    const w = await windowWithoutModel();
    const body =
      p(r("Prepared for Julian Seward"), textBox(p(r("Kirill Batuzov, witness")))) +
      p(r("Counsel: Ms Armour"), "<w:r><w:noBreakHyphen/></w:r>", r("Brown")) +
      equation("Kowalczyk", "=", "x");
    await w.chooseFiles([put("boxes.docx", wordDocument(body))]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "ready", meta: "11 words · 1 part" });
    await openReview(w, "boxes.docx");
    expect(await reviewText(w)).toBe("Prepared for Julian Seward\nKirill Batuzov, witness\nCounsel: Ms Armour-Brown\nKowalczyk=x");
  });

  it("holds a spreadsheet that arrives without its extension", async () => {
    const w = await windowWithoutModel();
    const sheet = packParts([
      ["[Content_Types].xml", "<Types/>"],
      ["xl/workbook.xml", "<workbook/>"],
      ["xl/worksheets/sheet1.xml", "<worksheet><c><v>Margaret Okafor</v></c></worksheet>"],
      ["docProps/core.xml", "<cp:coreProperties><dc:creator>Margaret Okafor</dc:creator></cp:coreProperties>"],
    ]);
    await w.chooseFiles([put("budget", sheet)]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "held", reason: "Held — no readable document parts inside (not a Word document?)" });
  });
});

describe("PDF files", () => {
  it("keeps names set in columns apart, composes typeset accents and counts clipped files", async () => {
    const w = await windowWithoutModel();
    const credits = columnsPage([["Noel Power", "Ana Vos"], ["Kai Ahrens", "Jonas Tan"], ["Henning Brinkmann", "Mira Raman"]]);
    // A typesetter's acute and dieresis: drawn, then the letter drawn back under them.
    const accents = "BT /F1 10 Tf 60 600 Td [(P\\302) 333 (eter Juh\\302) 333 (asz and J\\310) 333 (org)] TJ ET";
    const bytes = await makePdf({
      pages: [`${credits}\n${accents}`],
      attachments: [{ name: "notes.txt", text: "Margaret Tan" }],
      annotations: { 1: [{ kind: "file", name: "passport.txt", text: "Margaret Tan" }] },
    });
    await w.chooseFiles([put("credits.pdf", bytes)]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "ready", meta: "16 words · 1 page" });
    await openReview(w, "credits.pdf");
    expect(await reviewText(w)).toBe("Noel Power Kai Ahrens Henning Brinkmann\nAna Vos Jonas Tan Mira Raman\nPéter Juhász and Jörg");
    expect((await readSummary(w)).warnings).toContain("⚠ 2 embedded attachment(s) present, not scanned.");
  });

  it("reads an accent centred over its letter without a stray space, and ligatures as their letters", async () => {
    const w = await windowWithoutModel();
    // The move that centres the acute over the wider letter is past the library's space threshold;
    // before "Éva" the move also holds a word gap, which stays.
    const accents = "BT /F1 12 Tf 72 700 Td [(P) -111.5 (\\302) 444.5 (eter Juh) -111.5 (\\302) 444.5 (asz and Marie) -333 (\\302) 444.5 (Eva)] TJ ET";
    // The test font draws the ligatures ﬃ and ﬀ from the codes 4 and 1.
    const ligatures = ops.text([{ text: "Gri\x04ths and Sta\x01ord", y: 680, font: "F4" }]);
    await w.chooseFiles([put("typeset.pdf", await makePdf({ pages: [`${accents}\n${ligatures}`] }))]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "ready", meta: "8 words · 1 page" });
    await openReview(w, "typeset.pdf");
    expect(await reviewText(w)).toBe("Péter Juhász and Marie Éva\nGriffiths and Stafford");
  });

  it("reads every page of a multi-page PDF, in order, a Japanese one through the packed CMaps among them", async () => {
    const w = await windowWithoutModel();
    const pages = [
      ["Lease of the warehouse at 14 Harbour Road", "between Kestrel Holdings and Margaret Tan"],
      ["Rent is due on the first day of each month."],
      ["Signed in Singapore on 3 March 2026"],
    ];
    // "あいう" in Shift-JIS codes, in a font whose text mapping is one of the library's packed CMaps.
    const japanese = ops.text([{ text: "<82A082A282A4>", y: 700, font: "F3" }]);
    await w.chooseFiles([put("lease.pdf", await makePdf({ pages: [...pages.map(textPage), japanese] }))]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "ready", meta: "32 words · 4 pages" });
    await openReview(w, "lease.pdf");
    expect(await reviewText(w)).toBe([...pages.map((lines) => lines.join("\n")), "あいう"].join("\n\n"));
  });

  it("holds a scanned PDF with its reason", async () => {
    const w = await windowWithoutModel();
    await w.chooseFiles([put("scan.pdf", await makePdf({ pages: [ops.image(), ops.image()] }))]);

    const [row] = await settledRows(w, 1);
    expectScannedPdfOutcome(row);
  });

  it("reports scanned, garbled and blank pages, metadata, form values, notes, drawn boxes, attachments and earlier revisions", async () => {
    const w = await windowWithoutModel();
    const bytes = await makePdf({
      pages: [
        textPage(["Settlement between Harwood and Kestrel", "Paid in full"]),
        ops.image(),
        ops.text([{ text: `${"a".repeat(56)}~~~`, y: 700, font: "F2" }]),
        "",
      ],
      info: { Author: "Priya Raman", Producer: "ABBYY FineReader 15" },
      annotations: { 1: [{ kind: "note", text: "Call Margaret before Friday" }, { kind: "link", uri: "https://example.com/" }], 2: [{ kind: "square" }] },
      attachments: [{ name: "notes.txt", text: "Margaret Tan" }],
      form: (doc, page) => {
        const field = doc.getForm().createTextField("applicant.name");
        field.setText("Margaret Tan");
        field.addToPage(page, { x: 72, y: 600, width: 200, height: 20 });
      },
    });
    await w.chooseFiles([put("settlement.pdf", appendIncrementalUpdate(bytes, true))]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ state: "ready", meta: "8 words · 4 pages · 3 refused" });
    await openReview(w, "settlement.pdf");
    expect(await reviewText(w)).toBe("Settlement between Harwood and Kestrel\nPaid in full");
    const summary = await readSummary(w);
    expect(summary.lines[0]).toBe("8 words of body text · 4 pages · 1 extracted · 3 refused.");
    expect(summary.values).toEqual([
      ["Priya Raman", "author"],
      ["ABBYY FineReader 15", "producer"],
      ["Call Margaret before Friday", "text"],
      ["Margaret Tan", "form: applicant.name"],
    ]);
    expect(summary.warnings).toEqual([
      "⚠ Page 2 refused: image-only (scan?) — OCR found no text",
      "⚠ Page 3 refused: garbled extraction (broken font mapping)",
      "⚠ Page 4 refused: no extractable text",
      "⚠ Text layer appears to be OCR output (ABBYY FineReader 15) — review against the page images.",
      "⚠ 1 embedded attachment(s) present, not scanned.",
      "⚠ 1 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.",
      "⚠ File contains 2 PDF header(s) / 2 EOF marker(s) — possible prior revisions inside the file.",
    ]);
  });

  it("holds a PDF locked with a password to open, and reads one locked only against changes", async () => {
    const w = await windowWithoutModel();
    await w.chooseFiles([
      put("locked.pdf", encryptedPdf({ userPassword: "open sesame", ownerPassword: "owner", text: "Margaret Tan owes rent" })),
      put("owner-only.pdf", encryptedPdf({ userPassword: "", ownerPassword: "owner", text: "Margaret Tan paid the rent" })),
    ]);

    const [locked, ownerOnly] = await settledRows(w, 2);
    expect(locked).toMatchObject({
      state: "held",
      reason:
        "Held — the PDF is locked with a password. Open it with its password, remove the password (or print it to a new PDF), save it and drop it again.",
    });
    expect(ownerOnly).toMatchObject({ state: "ready", meta: "5 words · 1 page" });
    await openReview(w, "owner-only.pdf");
    expect(await reviewText(w)).toBe("Margaret Tan paid the rent");
  });
});
