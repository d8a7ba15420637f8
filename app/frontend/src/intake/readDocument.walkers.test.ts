// Intake over the real Word and PDF walkers, on documents made here.
import { Document, ImageRun, Packer, Paragraph, TextRun } from "docx";
import { PDFDocument, StandardFonts } from "pdf-lib";
import { describe, expect, it } from "vitest";
import { documentXml, repeatedPartDocument } from "../../../../tests/fixtures/docx/wordParts";
import { nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import { walkPdf } from "./pdf/walkPdf";
import { type IntakeFile, readDocument, type ReadDocumentOptions } from "./readDocument";

const enc = new TextEncoder();

function asFile(name: string, bytes: Uint8Array): IntakeFile {
  return { name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer };
}

async function wordFile(name: string, children: Paragraph[]): Promise<IntakeFile> {
  const buffer = await Packer.toBuffer(new Document({ sections: [{ children }] }));
  return asFile(name, new Uint8Array(buffer));
}

/** A ZIP container of stored entries (checksums left zero: the reader does not check them). */
function storedZip(entries: Record<string, string>): Uint8Array {
  const locals: number[] = [];
  const central: number[] = [];
  const u16 = (n: number) => [n & 0xff, (n >>> 8) & 0xff];
  const u32 = (n: number) => [...u16(n & 0xffff), ...u16(n >>> 16)];
  const names = Object.keys(entries);
  for (const name of names) {
    const nameBytes = [...enc.encode(name)];
    const data = [...enc.encode(entries[name])];
    const offset = locals.length;
    locals.push(...u32(0x04034b50), ...u16(20), ...u16(0), ...u16(0), ...u32(0), ...u32(0));
    locals.push(...u32(data.length), ...u32(data.length), ...u16(nameBytes.length), ...u16(0), ...nameBytes, ...data);
    central.push(...u32(0x02014b50), ...u16(20), ...u16(20), ...u16(0), ...u16(0), ...u32(0), ...u32(0));
    central.push(...u32(data.length), ...u32(data.length), ...u16(nameBytes.length), ...u16(0), ...u16(0));
    central.push(...u16(0), ...u16(0), ...u32(0), ...u32(offset), ...nameBytes);
  }
  const end = [...u32(0x06054b50), ...u16(0), ...u16(0), ...u16(names.length), ...u16(names.length)];
  end.push(...u32(central.length), ...u32(locals.length), ...u16(0));
  return Uint8Array.from([...locals, ...central, ...end]);
}

/** An Office package of another kind: its own two parts beside the properties every Office file carries. */
const OFFICE_PACKAGE = (main: string, content: string): Record<string, string> => ({
  "[Content_Types].xml": "<Types/>",
  "_rels/.rels": "<Relationships/>",
  [main]: "<workbook/>",
  [content]: "<sheet><t>Margaret Okafor</t></sheet>",
  "docProps/core.xml": "<cp:coreProperties><dc:creator>Margaret Okafor</dc:creator></cp:coreProperties>",
  "docProps/app.xml": "<Properties><Application>Office</Application></Properties>",
});

const PNG = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0]);

describe("readDocument with the Word walker", () => {
  it("keeps a word split over two runs whole and paragraphs on their own lines", async () => {
    const file = await wordFile("letter.docx", [
      new Paragraph({ children: [new TextRun("Dear Mar"), new TextRun("garet,")] }),
      new Paragraph("Thanks for the call."),
    ]);
    const rec = await readDocument(file, { locale: "en" });
    expect(rec).toMatchObject({
      state: "ready",
      statusLabel: "Read",
      text: "Dear Margaret,\nThanks for the call.",
      words: 6,
      entities: [],
      warnings: [],
    });
    expect(rec.meta).toBe(`6 words · ${rec.docx?.inventory.scanned.length} parts`);
  });

  it("keeps a document whose only content is a picture ready with no words", async () => {
    const picture = new ImageRun({ type: "png", data: PNG, transformation: { width: 10, height: 10 } });
    const rec = await readDocument(await wordFile("photo.docx", [new Paragraph({ children: [picture] })]), { locale: "en" });
    expect(rec).toMatchObject({ state: "ready", statusLabel: "Read", text: "", words: 0 });
    expect(rec.meta).toMatch(/^0 words · \d+ parts$/);
    expect(rec.warnings).toEqual([expect.stringMatching(/^Embedded binary present, not scanned: word\/media\//)]);
  });

  it.each([
    ["a ZIP without Word parts", "bundle", { "notes/hello.txt": "hi" }, "Held — no readable document parts inside (not a Word document?)"],
    // Their document properties are readable parts, but no Word body is there to read.
    ["a spreadsheet without extension", "budget", OFFICE_PACKAGE("xl/workbook.xml", "xl/worksheets/sheet1.xml"), "Held — no readable document parts inside (not a Word document?)"],
    ["a slide deck without extension", "deck", OFFICE_PACKAGE("ppt/presentation.xml", "ppt/slides/slide1.xml"), "Held — no readable document parts inside (not a Word document?)"],
    [
      "a malformed main part",
      "broken.docx",
      { "word/document.xml": "<w:document><w:body></w:document>", "docProps/app.xml": "<Properties/>" },
      "Held — the main document part is malformed and could not be read.",
    ],
  ])("holds %s", async (_label, name, entries, reason) => {
    const rec = await readDocument(asFile(name, storedZip(entries)));
    expect(rec).toMatchObject({ state: "held", statusLabel: "Held", reason });
    expect(rec.docx?.inventory).toBeDefined();
    expect(rec.text).toBeUndefined();
  });

  // Reading this once crashed the page: the parse held a tree many times the size of the part.
  it("reads a document whose main part is 250 MiB of spaces", { timeout: 120_000 }, async () => {
    const [head, tail] = documentXml("\u0000").split("\u0000");
    const rec = await readDocument(asFile("spaces.docx", repeatedPartDocument(head, " ".repeat(1024 * 1024), 250, tail)), { locale: "en" });
    expect(rec).toMatchObject({ state: "ready", statusLabel: "Read", text: "", words: 0 });
  });

  it("records the ZIP reader's message for a cut-short container", async () => {
    const whole = storedZip({ "word/document.xml": "<w:document/>" });
    const rec = await readDocument(asFile("cut.docx", whole.subarray(0, whole.length - 30)));
    expect(rec).toMatchObject({
      state: "error",
      statusLabel: "Held",
      reason: expect.stringMatching(/^This Word document is damaged or incomplete — /),
      reasonDetail: "not a zip (no end-of-central-directory)",
    });
  });
});

/** A PDF with one text line per page; an empty string gives a blank page. */
async function pdfFile(name: string, pages: string[]): Promise<IntakeFile> {
  const pdf = await PDFDocument.create();
  const font = await pdf.embedFont(StandardFonts.Helvetica);
  for (const line of pages) {
    const page = pdf.addPage([400, 400]);
    if (line) page.drawText(line, { x: 40, y: 300, size: 12, font });
  }
  return asFile(name, await pdf.save());
}

const withPdfWalker: ReadDocumentOptions = { locale: "en", walkPdf: (bytes) => walkPdf(bytes, nodePdfSetup()) };

describe("readDocument with the PDF walker", () => {
  it("reads the text pages, leaves a blank page out and counts it as refused", async () => {
    const file = await pdfFile("minutes.pdf", ["Minutes of the meeting", "", "Signed by Ann Lee"]);
    const rec = await readDocument(file, withPdfWalker);
    expect(rec).toMatchObject({
      state: "ready",
      statusLabel: "Read — with warnings",
      text: "Minutes of the meeting\n\nSigned by Ann Lee",
      words: 8,
      entities: [],
      warnings: ["Page 2 refused: no extractable text"],
      meta: "8 words · 3 pages · 1 refused",
    });
    expect(rec.pdf?.pages).toHaveLength(3);
  });

  it("holds a PDF without any text", async () => {
    const rec = await readDocument(await pdfFile("blank.pdf", [""]), withPdfWalker);
    expect(rec).toMatchObject({ state: "held", statusLabel: "Held", reason: "Held — no readable text" });
    expect(rec.pdf?.pages).toHaveLength(1);
  });

  it("sends a text file that starts like a PDF to the PDF walker and keeps the library's message as details", async () => {
    const rec = await readDocument(asFile("notes.txt", enc.encode("%PDF-1.4 but nothing more")), withPdfWalker);
    expect(rec).toMatchObject({ state: "error", statusLabel: "Held", badge: "TXT", reasonDetail: "Invalid PDF structure." });
    expect(rec.reason).toMatch(/^This PDF is damaged or incomplete — /);
    expect(rec.pdf).toBeUndefined();
  });
});
