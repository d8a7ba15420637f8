// What a person is told when a file is not read: a sentence to act on, with the technical cause kept
// apart as details. Each file is made here as it arrives in the wild.
import { PDFDocument, StandardFonts } from "pdf-lib";
import { describe, expect, it } from "vitest";
import { packParts, wordDocument, p, r } from "../../../../tests/fixtures/docx/wordParts";
import { nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import { walkPdf } from "./pdf/walkPdf";
import { type IntakeFile, readDocument, type ReadDocumentOptions } from "./readDocument";

const enc = new TextEncoder();
const OPTIONS: ReadDocumentOptions = { locale: "en", walkPdf: (bytes) => walkPdf(bytes, nodePdfSetup()) };

function asFile(name: string, bytes: Uint8Array): IntakeFile {
  return { name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer };
}

/** What Word writes beside an open document: the owner's name padded to 162 bytes. */
function ownerFile(user: string): Uint8Array {
  const bytes = new Uint8Array(162);
  bytes[0] = user.length;
  bytes.set(enc.encode(user), 1);
  return bytes;
}

/** An OpenDocument package as office suites write it: its media type first, stored, then its parts. */
function openDocument(type: string): Uint8Array {
  return packParts([
    ["mimetype", type, 0],
    ["content.xml", '<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"/>'],
    ["META-INF/manifest.xml", '<?xml version="1.0"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"/>'],
  ]);
}

async function onePagePdf(): Promise<Uint8Array> {
  const pdf = await PDFDocument.create();
  const font = await pdf.embedFont(StandardFonts.Helvetica);
  pdf.addPage([400, 400]).drawText("Lease for Margaret Tan", { x: 40, y: 300, size: 12, font });
  return pdf.save();
}

const cut = (bytes: Uint8Array, keep: number) => bytes.slice(0, Math.floor(bytes.length * keep));

const ODT = "OpenDocument text isn’t supported yet — open it in LibreOffice Writer or Word, save it as Word (.docx) and drop that.";
const DAMAGED_WORD = /^This Word document is damaged or incomplete — it may have been cut off while it was copied or downloaded\. Copy it again .* or open it in Word \(which can often repair it\), save it, and drop the saved copy\.$/;
const DAMAGED_PDF = /^This PDF is damaged or incomplete — it may have been cut off while it was copied or downloaded\. Copy it again .* print it to a new PDF, and drop that\.$/;
const EMPTY = "This file is empty — there is nothing in it to redact. If it should hold a document, copy or save it again and drop the new copy.";
const WORD_LOCK = "This is a lock file Word keeps while the document is open — not the document. Drop the document itself (the same name without “~$”).";

describe("held reasons: a sentence to act on, the cause as details", () => {
  it.each<[string, () => Promise<IntakeFile>, { state: string; reason: string | RegExp; detail: string | RegExp }]>([
    ["an OpenDocument text", async () => asFile("minutes.odt", openDocument("application/vnd.oasis.opendocument.text")),
      { state: "held", reason: ODT, detail: "OpenDocument package (application/vnd.oasis.opendocument.text)" }],
    // The bytes decide: without its extension it is still no Word document.
    ["an OpenDocument text without extension", async () => asFile("minutes", openDocument("application/vnd.oasis.opendocument.text")),
      { state: "held", reason: ODT, detail: "OpenDocument package (application/vnd.oasis.opendocument.text)" }],
    ["an OpenDocument text template", async () => asFile("letterhead.ott", openDocument("application/vnd.oasis.opendocument.text-template")),
      { state: "held", reason: ODT, detail: "OpenDocument package (application/vnd.oasis.opendocument.text-template)" }],
    ["an OpenDocument spreadsheet", async () => asFile("budget.ods", openDocument("application/vnd.oasis.opendocument.spreadsheet")),
      { state: "held", reason: /^OpenDocument spreadsheets aren’t supported yet — save each sheet as CSV/, detail: /spreadsheet\)$/ }],
    ["a Word document cut off halfway", async () => asFile("contract.docx", cut(wordDocument(p(r("Signed by Ann Lee, 12 Orchard Road"))), 0.5)),
      { state: "error", reason: DAMAGED_WORD, detail: "not a zip (no end-of-central-directory)" }],
    ["a Word document missing its last bytes", async () => asFile("contract.docx", wordDocument(p(r("Signed by Ann Lee"))).slice(0, -30)),
      { state: "error", reason: DAMAGED_WORD, detail: /./ }],
    ["a PDF cut off halfway", async () => asFile("lease.pdf", cut(await onePagePdf(), 0.5)),
      { state: "error", reason: DAMAGED_PDF, detail: "Invalid PDF structure." }],
    ["an empty PDF", async () => asFile("scan.pdf", new Uint8Array(0)), { state: "held", reason: EMPTY, detail: "0 bytes" }],
    ["an empty Word document", async () => asFile("memo.docx", new Uint8Array(0)), { state: "held", reason: EMPTY, detail: "0 bytes" }],
    ["an empty text file", async () => asFile("notes.txt", new Uint8Array(0)), { state: "held", reason: EMPTY, detail: "0 bytes" }],
    ["Word's lock file", async () => asFile("~$ntract.docx", ownerFile("Ann Lee")),
      { state: "held", reason: WORD_LOCK, detail: "Office owner file “~$ntract.docx”, 162 bytes" }],
    ["an empty lock file", async () => asFile("~$memo.docx", new Uint8Array(0)), { state: "held", reason: WORD_LOCK, detail: /, 0 bytes$/ }],
    ["Excel's lock file", async () => asFile("~$budget.xlsx", ownerFile("Ann Lee")),
      { state: "held", reason: /^This is a lock file Excel keeps while the document is open — not the document\./, detail: /162 bytes$/ }],
    ["PowerPoint's lock file", async () => asFile("~$deck.pptx", ownerFile("Ann Lee")),
      { state: "held", reason: /^This is a lock file PowerPoint keeps while/, detail: /162 bytes$/ }],
  ])("%s", async (_label, make, expected) => {
    const rec = await readDocument(await make(), OPTIONS);
    expect(rec.state).toBe(expected.state);
    expect(rec.statusLabel).toBe("Held");
    if (typeof expected.reason === "string") expect(rec.reason).toBe(expected.reason);
    else expect(rec.reason).toMatch(expected.reason);
    if (typeof expected.detail === "string") expect(rec.reasonDetail).toBe(expected.detail);
    else expect(rec.reasonDetail).toMatch(expected.detail);
    // The details are the cause, never a repeat of the sentence.
    expect(rec.reason).not.toContain(rec.reasonDetail);
  });

  it.each<[string, () => Promise<IntakeFile>, string]>([
    ["a one-word text of a few bytes", async () => asFile("note.txt", enc.encode("Hello")), "1 word · 5 bytes"],
    ["a one-page PDF", async () => asFile("lease.pdf", await onePagePdf()), "4 words · 1 page"],
    ["a one-part Word document", async () => asFile("memo.docx", packParts([["word/document.xml", '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Signed</w:t></w:r></w:p></w:body></w:document>']])), "1 word · 1 part"],
  ])("counts in the singular: %s", async (_label, make, meta) => {
    const rec = await readDocument(await make(), OPTIONS);
    expect(rec).toMatchObject({ state: "ready", meta });
  });

  it("reads a document whose name only contains “~$” past its start", async () => {
    const rec = await readDocument(asFile("budget~$v2.txt", enc.encode("Quarterly budget")), OPTIONS);
    expect(rec).toMatchObject({ state: "ready", text: "Quarterly budget" });
  });
});
