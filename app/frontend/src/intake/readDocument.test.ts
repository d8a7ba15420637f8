import { describe, expect, it } from "vitest";
import { type IntakeFile, readDocument, type ReadDocumentOptions } from "./readDocument";
import type { DocxItem, DocxWalk, PdfPage, PdfWalk } from "./walkTypes";
import { PDF_REFUSED_GARBLED, PDF_REFUSED_IMAGE_ONLY, PDF_REFUSED_NO_TEXT } from "./walkTypes";

const enc = new TextEncoder();
const ZIP_HEAD = [0x50, 0x4b, 0x03, 0x04];
const CFB_HEAD = [0xd0, 0xcf, 0x11, 0xe0];

function fakeFile(name: string, content: string | Uint8Array | number[], size?: number): IntakeFile {
  const bytes = typeof content === "string" ? enc.encode(content) : Uint8Array.from(content);
  return {
    name,
    size: size ?? bytes.length,
    arrayBuffer: async () => bytes.slice().buffer,
  };
}

function failingFile(name: string, error: unknown): IntakeFile {
  return { name, size: 10, arrayBuffer: () => Promise.reject(error) };
}

const EN: ReadDocumentOptions = { locale: "en" };
const read = (file: IntakeFile, options: ReadDocumentOptions = {}) => readDocument(file, { ...EN, ...options });
const IDENTITY_ONLY = ["badge", "id", "name", "reason", "state", "statusLabel"];

describe("readDocument — plain text", () => {
  it("reads a text file into a ready record", async () => {
    const rec = await read(fakeFile("letter.txt", "Dear Ann,\r\nsee you."));
    expect(rec).toMatchObject({
      name: "letter.txt",
      badge: "TXT",
      state: "ready",
      statusLabel: "Read",
      words: 4,
      text: "Dear Ann,\r\nsee you.",
      entities: [],
      warnings: [],
      meta: "4 words · 19 bytes",
    });
    expect(rec.reason).toBeUndefined();
    expect(rec.docx).toBeUndefined();
    expect(rec.pdf).toBeUndefined();
  });

  it("groups digits in the word count and labels the file's own size", async () => {
    const rec = await read(fakeFile("big.log", "w ".repeat(12_345)), {});
    expect(rec.meta).toBe("12,345 words · 24 KB");
    const sized = await read(fakeFile("notes.md", "a b", 2 * 1024 * 1024));
    expect(sized.meta).toBe("2 words · 2.0 MB");
  });

  it.each([
    ["spaces.txt", " \n\t "],
    ["bom-only.txt", [0xef, 0xbb, 0xbf]],
  ])("holds %s, which has no words", async (name, content) => {
    const rec = await read(fakeFile(name, content));
    expect(rec).toEqual({
      id: rec.id,
      name,
      badge: rec.badge,
      state: "held",
      statusLabel: "Held",
      reason: "Held — the file has no readable text; there is nothing to redact.",
    });
  });

  it("labels a small file in bytes and badges a name without extension by its start", async () => {
    const rec = await read(fakeFile("README", ""));
    expect(rec.badge).toBe("READ");
    const withText = await read(fakeFile("README", "hello"));
    expect(withText.meta).toBe("1 word · 5 bytes");
  });

  it("decodes a UTF-16 file with its mark", async () => {
    const rec = await read(fakeFile("u16.txt", [0xff, 0xfe, 0x48, 0x00, 0xe9, 0x00, 0x20, 0x00, 0x42, 0x00]));
    expect(rec).toMatchObject({ state: "ready", text: "Hé B", words: 2 });
  });

  // 19 good letters + 1 bad byte = exactly 5 % replacement characters.
  const fivePercent = [...enc.encode("abcdefghij klmnopqr"), 0xff];
  const overFivePercent = [...enc.encode("abcdefghij klmnopq"), 0xff];

  it("passes exactly 5 % replacement characters with one warning", async () => {
    const rec = await read(fakeFile("latin1.txt", fivePercent));
    expect(rec).toMatchObject({
      state: "ready",
      statusLabel: "Read — with warnings",
      warnings: ["1 character(s) could not be decoded (�) — if names carry accents, re-save the file as UTF-8."],
    });
  });

  it("holds a text with more than 5 % replacement characters", async () => {
    const rec = await read(fakeFile("latin1.txt", overFivePercent));
    expect(rec).toMatchObject({
      state: "held",
      statusLabel: "Held",
      reason: "Held — text is not valid UTF-8/UTF-16 (unreadable encoding); re-save it as UTF-8 and drop it again.",
    });
    expect(Object.keys(rec).sort()).toEqual(IDENTITY_ONLY);
  });

  it("groups the count of undecodable characters", async () => {
    const bad = new Array(1000).fill(0xff);
    const rec = await read(fakeFile("mixed.txt", [...enc.encode("x ".repeat(10_000)), ...bad]));
    expect(rec.warnings).toEqual([
      "1,000 character(s) could not be decoded (�) — if names carry accents, re-save the file as UTF-8.",
    ]);
  });
});

describe("readDocument — refusals", () => {
  it.each([
    ["sheet.xlsx", ZIP_HEAD, "Spreadsheets aren’t supported yet — save each sheet as CSV (structure and formulas are lost)."],
    ["notes.txt", ZIP_HEAD, "Zip archive — drop the documents inside it instead."],
    ["secret.docx", CFB_HEAD, "Legacy Word format (1997–2003) — open it in Word and Save As → .docx, then drop that."],
    ["data.json", [0xff, 0xfe, 0x41, 0x00], "Can’t read this file type (.json) yet."],
  ])("holds %s with the routing reason and nothing else", async (name, bytes, reason) => {
    const rec = await read(fakeFile(name, bytes), {
      walkDocx: () => Promise.reject(new Error("must not walk")),
    });
    expect(rec).toMatchObject({ state: "held", statusLabel: "Held", reason });
    expect(Object.keys(rec).sort()).toEqual(IDENTITY_ONLY);
  });
});

describe("readDocument — ids and failures", () => {
  it("gives every file the next id, whatever its outcome", async () => {
    const a = await read(fakeFile("a.txt", "one"));
    const b = await read(failingFile("b.txt", new Error("gone")));
    const c = await read(fakeFile("c.xlsx", ZIP_HEAD));
    expect([Number(b.id) - Number(a.id), Number(c.id) - Number(b.id)]).toEqual([1, 1]);
  });

  it.each<[string, unknown, string]>([
    ["an Error", new Error("permission denied"), "Couldn’t read this file: permission denied"],
    ["a DOMException", new DOMException("The file could not be read.", "NotReadableError"), "Couldn’t read this file: The file could not be read."],
    ["a bare string", "disk vanished", "Couldn’t read this file: disk vanished"],
    ["an Error without message", new TypeError(""), "Couldn’t read this file: TypeError"],
  ])("turns a read failure (%s) into an error record", async (_label, error, reason) => {
    const rec = await read(failingFile("x.txt", error));
    expect(rec).toMatchObject({ state: "error", statusLabel: "Held", reason, name: "x.txt", badge: "TXT" });
    expect(Object.keys(rec).sort()).toEqual(IDENTITY_ONLY);
  });
});

const docxWalk = (over: Partial<DocxWalk> = {}, inventory: Partial<DocxWalk["inventory"]> = {}): DocxWalk => ({
  items: [],
  complete: true,
  warnings: [],
  ...over,
  inventory: { scanned: [], structural: [], binaryFlagged: [], unrecognized: [], invalid: [], ...inventory },
});
const body = (text: string, part = "word/document.xml"): DocxItem => ({ part, kind: "body", text });
const docxFile = (name = "memo.docx") => fakeFile(name, [...ZIP_HEAD, 0, 0, 0, 0]);

describe("readDocument — Word documents", () => {
  it("hands the walker the file's bytes and builds the text from body and inserted items", async () => {
    let seen: Uint8Array | undefined;
    const walk = docxWalk(
      {
        items: [
          body("Dear"),
          { part: "word/document.xml", kind: "deleted", text: "Old", author: "Ann" },
          { part: "word/document.xml", kind: "inserted", text: "Bob", author: "Ann" },
          { part: "word/comments.xml", kind: "comment", text: "check", author: "unknown" },
        ],
      },
      { scanned: ["word/document.xml", "word/comments.xml"] },
    );
    const rec = await read(docxFile(), { walkDocx: async (bytes) => ((seen = bytes), walk) });
    expect(Array.from(seen ?? [])).toEqual([...ZIP_HEAD, 0, 0, 0, 0]);
    expect(rec).toMatchObject({
      badge: "DOCX",
      state: "ready",
      statusLabel: "Read",
      text: "Dear Bob",
      words: 2,
      entities: [],
      warnings: [],
      meta: "2 words · 2 parts",
    });
    expect(rec.docx).toBe(walk);
    expect(rec.pdf).toBeUndefined();
  });

  it("labels an incomplete walk with warnings and keeps them", async () => {
    const warnings = ["Unrecognized part not scanned: word/people.xml"];
    const walk = docxWalk(
      { items: [body("Hi")], complete: false, warnings },
      { scanned: ["word/document.xml"], unrecognized: ["word/people.xml"] },
    );
    const rec = await read(docxFile(), { walkDocx: async () => walk });
    expect(rec).toMatchObject({ state: "ready", statusLabel: "Read — with warnings", warnings });
  });

  it("labels a complete walk with binary warnings as plainly read", async () => {
    const warnings = ["Embedded binary present, not scanned: word/media/image1.png"];
    const walk = docxWalk(
      { items: [body("Hi")], warnings },
      { scanned: ["word/document.xml"], binaryFlagged: ["word/media/image1.png"] },
    );
    const rec = await read(docxFile(), { walkDocx: async () => walk });
    expect(rec).toMatchObject({ statusLabel: "Read", warnings });
  });

  it("keeps a document with only a picture ready with no words", async () => {
    const walk = docxWalk({}, { scanned: ["word/document.xml", "docProps/core.xml", "docProps/app.xml"] });
    const rec = await read(docxFile(), { walkDocx: async () => walk });
    expect(rec).toMatchObject({ state: "ready", text: "", words: 0, meta: "0 words · 3 parts" });
  });

  it.each<[string, DocxWalk, string]>([
    ["no scanned part", docxWalk({}, { structural: ["[Content_Types].xml"] }), "Held — no readable document parts inside (not a Word document?)"],
    [
      "a malformed main part",
      docxWalk({ complete: false }, { scanned: ["word/header1.xml"], invalid: ["word/document.xml"] }),
      "Held — the main document part is malformed and could not be read.",
    ],
  ])("holds a walk with %s and keeps the walk", async (_label, walk, reason) => {
    const rec = await read(docxFile(), { walkDocx: async () => walk });
    expect(rec).toEqual({ id: rec.id, name: "memo.docx", badge: "DOCX", state: "held", statusLabel: "Held", reason, docx: walk });
  });

  it("reads a ZIP container without extension as Word", async () => {
    const rec = await read(docxFile("scan0001"), {
      walkDocx: async () => docxWalk({ items: [body("x")] }, { scanned: ["word/document.xml"] }),
    });
    expect(rec).toMatchObject({ state: "ready", badge: "SCAN" });
  });

  it.each<[string, Error, object]>([
    // A container that does not hold together is a damaged file the user can fetch or save again.
    ["a broken container", new Error("bad central directory"), { reason: expect.stringMatching(/^This Word document is damaged or incomplete — /), reasonDetail: "bad central directory" }],
    // Any other failure is no sign of damage: its own words are the reason.
    ["a refusal to inflate", new Error("zip entry word/document.xml is larger than 256 MiB when inflated — refusing to read it"), { reason: "Couldn’t read this file: zip entry word/document.xml is larger than 256 MiB when inflated — refusing to read it" }],
  ])("turns a walker failure (%s) into an error record", async (_label, error, expected) => {
    const rec = await read(docxFile(), { walkDocx: () => Promise.reject(error) });
    expect(rec).toMatchObject({ state: "error", statusLabel: "Held", ...expected });
    expect(rec.docx).toBeUndefined();
  });

  // The container here is cut short, so the built-in walker must fail; intake records that failure.
  it("uses the built-in walker by default and records its failure", async () => {
    const rec = await read(docxFile());
    expect(rec).toMatchObject({ state: "error", statusLabel: "Held", reasonDetail: "not a zip (no end-of-central-directory)" });
    expect(rec.reason).toMatch(/^This Word document is damaged or incomplete — /);
  });
});

const page = (n: number, status: PdfPage["status"], words: number, text = ""): PdfPage => ({ page: n, status, words, text });
const pdfWalk = (pages: PdfPage[], over: Partial<PdfWalk> = {}): PdfWalk => {
  const refused = pages.filter((p) => p.status !== "ok").length;
  return {
    pages,
    metaFinds: [],
    annotations: [],
    attachments: [],
    warnings: [],
    complete: refused === 0,
    summary: `${pages.length} pages · ${pages.length - refused} extracted · ${refused} refused`,
    ...over,
  };
};
const pdfFile = (name = "paper.pdf") => fakeFile(name, "%PDF-1.4\n%%EOF");

describe("readDocument — PDF", () => {
  it("joins the read pages with a blank line and sums their words", async () => {
    const walk = pdfWalk([page(1, "ok", 2, "Page one"), page(2, "ok", 3, "and page two")]);
    const rec = await read(pdfFile(), { walkPdf: async () => walk });
    expect(rec).toMatchObject({
      badge: "PDF",
      state: "ready",
      statusLabel: "Read",
      text: "Page one\n\nand page two",
      words: 5,
      entities: [],
      warnings: [],
      meta: "5 words · 2 pages",
    });
    expect(rec.pdf).toBe(walk);
    expect(rec.docx).toBeUndefined();
  });

  it("leaves refused pages out, counts them in the summary and keeps the warnings", async () => {
    const warnings = ["Page 2 refused: no extractable text"];
    const walk = pdfWalk([page(1, "ok", 1_200, "words"), page(2, PDF_REFUSED_NO_TEXT, 0), page(3, "ok", 34, "more")], { warnings });
    const rec = await read(pdfFile(), { walkPdf: async () => walk });
    expect(rec).toMatchObject({
      statusLabel: "Read — with warnings",
      text: "words\n\nmore",
      words: 1_234,
      warnings,
      meta: "1,234 words · 3 pages · 1 refused",
    });
  });

  it.each<[string, PdfPage[], string]>([
    ["a scanned first page", [page(1, PDF_REFUSED_IMAGE_ONLY, 0), page(2, PDF_REFUSED_GARBLED, 9)], "Held — scanned pages need OCR"],
    ["a blank first page, scans after", [page(1, PDF_REFUSED_NO_TEXT, 0), page(2, PDF_REFUSED_IMAGE_ONLY, 0)], "Held — no readable text"],
    ["only garbled pages", [page(1, PDF_REFUSED_GARBLED, 40)], "Held — no readable text"],
    ["no pages at all", [], "Held — no readable text"],
  ])("holds a PDF with %s and keeps the walk", async (_label, pages, reason) => {
    const walk = pdfWalk(pages);
    const rec = await read(pdfFile(), { walkPdf: async () => walk });
    expect(rec).toEqual({ id: rec.id, name: "paper.pdf", badge: "PDF", state: "held", statusLabel: "Held", reason, pdf: walk });
  });

  it("sends a file of any extension that starts with %PDF- to the PDF walker and records its failure", async () => {
    const rec = await read(fakeFile("notes.txt", "%PDF-garbage"), {
      walkPdf: () => Promise.reject(new Error("Invalid PDF structure.")),
    });
    expect(rec).toMatchObject({ state: "error", statusLabel: "Held", reason: "Couldn’t read this file: Invalid PDF structure.", badge: "TXT" });
  });

  it("turns a walk result it cannot use into an error record instead of throwing", async () => {
    const broken = { pages: null } as unknown as PdfWalk;
    const rec = await read(pdfFile(), { walkPdf: async () => broken });
    expect(rec.state).toBe("error");
    expect(rec.reason).toMatch(/^Couldn’t read this file: /);
  });
});
