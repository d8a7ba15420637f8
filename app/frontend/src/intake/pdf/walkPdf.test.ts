import { beforeAll, describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import {
  appendIncrementalUpdate,
  encryptedPdf,
  makePdf,
  ops,
  pdfFixtures,
  textPage,
  type PdfSpec,
} from "../../../../../tests/fixtures/pdf/pdfFixtures";
import {
  PDF_REFUSED_GARBLED,
  PDF_REFUSED_IMAGE_ONLY,
  PDF_REFUSED_NO_TEXT,
  type PdfPageStatus,
} from "../walkTypes";
import { setDefaultPdfSetup } from "./pdfSetup";
import { PdfPasswordRequired } from "./passwordRequired";
import { walkPdf } from "./walkPdf";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

const onePage = (content: string) => makePdf({ pages: [content] });
const run = (text: string) => ops.text([{ text, y: 700 }]);
// In font F2 every "~" is extracted as a private-use character.
const privateUseRun = (text: string) => ops.text([{ text, y: 700, font: "F2" }]);

describe("walkPdf page judgement", () => {
  it.each<[string, () => Promise<Uint8Array>, PdfPageStatus, number, string]>([
    ["a text page", pdfFixtures.text, "ok", 7, "Invoice for Margaret Tan\nPaid in full"],
    ["a blank page", pdfFixtures.blank, PDF_REFUSED_NO_TEXT, 0, ""],
    ["a scanned page (image XObject)", pdfFixtures.imageOnly, PDF_REFUSED_IMAGE_ONLY, 0, ""],
    ["a scanned page (inline image)", pdfFixtures.inlineImageOnly, PDF_REFUSED_IMAGE_ONLY, 0, ""],
    ["an image mask is no image", pdfFixtures.imageMaskOnly, PDF_REFUSED_NO_TEXT, 0, ""],
    ["only two letters", () => onePage(run("Ab")), PDF_REFUSED_NO_TEXT, 1, ""],
    ["two letters over a scan", () => onePage(`${ops.image()}\n${run("Ab")}`), PDF_REFUSED_IMAGE_ONLY, 1, ""],
    ["white space does not count as text", () => onePage(run("a  b")), PDF_REFUSED_NO_TEXT, 2, ""],
    ["three letters are enough", () => onePage(run("Abc")), "ok", 1, "Abc"],
    ["text beside an image is read", () => onePage(`${ops.image()}\n${run("Signed by Ann Lee")}`), "ok", 4, "Signed by Ann Lee"],
    ["private use above 5 %", pdfFixtures.garbled, PDF_REFUSED_GARBLED, 1, ""],
    [
      "items are placed by position, not by stream order, with a space across a gap",
      () =>
        onePage(
          ops.text([
            { text: "Tan", x: 140, y: 700.4 },
            { text: "Margaret", x: 72, y: 699 },
            { text: "Dear", y: 740 },
            { text: "sup", x: 300, y: 702.6 },
          ]),
        ),
      "ok",
      4,
      "Dear\nsup\nMargaret Tan",
    ],
    ["Japanese text read through the packed CMaps", pdfFixtures.japanese, "ok", 1, "あいう"],
    ["private use at exactly 5 %", pdfFixtures.fivePercentPrivateUse, "ok", 1, `${"a".repeat(38)}\uE000\uE000`],
  ])("%s", async (_name, make, status, words, text) => {
    const walk = await walkPdf(await make());
    expect(walk.pages).toEqual([{ page: 1, status, words, text }]);
    expect(walk.complete).toBe(status === "ok");
    expect(walk.warnings).toEqual(status === "ok" ? [] : [`Page 1 ${status}`]);
  });

  it("judges every page, warns in page order and sums up", async () => {
    const walk = await walkPdf(
      await makePdf({ pages: [textPage(["First page text"]), "", ops.image(), textPage(["Closing page"]), privateUseRun(`${"a".repeat(40)}~~~`)] }),
    );
    expect(walk.pages.map((page) => [page.page, page.status])).toEqual([
      [1, "ok"],
      [2, PDF_REFUSED_NO_TEXT],
      [3, PDF_REFUSED_IMAGE_ONLY],
      [4, "ok"],
      [5, PDF_REFUSED_GARBLED],
    ]);
    expect(walk.warnings).toEqual([`Page 2 ${PDF_REFUSED_NO_TEXT}`, `Page 3 ${PDF_REFUSED_IMAGE_ONLY}`, `Page 5 ${PDF_REFUSED_GARBLED}`]);
    expect(walk.summary).toBe("5 pages · 2 extracted · 3 refused");
    expect(walk.complete).toBe(false);
  });
});

describe("walkPdf annotations", () => {
  it("reads form fields with their names and values", async () => {
    const walk = await walkPdf(await pdfFixtures.form());
    expect(walk.annotations).toEqual([
      { page: 1, subtype: "Widget", field: "applicant.name", value: "Margaret Tan" },
      { page: 1, subtype: "Widget", field: "applicant.notes" },
      { page: 1, subtype: "Widget", field: "branches", value: ["North", "West"] },
    ]);
    expect(walk.warnings).toEqual([]);
  });

  it("reads notes, links and drawn boxes page by page and warns about the boxes", async () => {
    const walk = await walkPdf(await pdfFixtures.annotated());
    expect(walk.annotations).toEqual([
      { page: 1, subtype: "Text", value: "Call Margaret before Friday" },
      { page: 1, subtype: "Link" },
      { page: 2, subtype: "Square" },
      { page: 2, subtype: "Ink" },
      { page: 2, subtype: "Highlight" },
    ]);
    expect(walk.warnings).toEqual(["3 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions."]);
  });
});

describe("walkPdf document findings", () => {
  it("lists the information fields in the fixed order and warns about an OCR producer", async () => {
    const walk = await walkPdf(
      await makePdf({
        pages: [textPage(["Scanned and recognised"])],
        info: { Title: "Lease", Producer: "ABBYY FineReader 15", Keywords: "tenancy", Author: "Ann Lee", Subject: "", Creator: "Scanner" },
      }),
    );
    expect(walk.metaFinds).toEqual([
      { key: "Author", value: "Ann Lee" },
      { key: "Creator", value: "Scanner" },
      { key: "Producer", value: "ABBYY FineReader 15" },
      { key: "Title", value: "Lease" },
      { key: "Keywords", value: "tenancy" },
    ]);
    expect(walk.warnings).toEqual(["Text layer appears to be OCR output (ABBYY FineReader 15) — review against the page images."]);
  });

  it("names embedded attachments and warns that they were not scanned", async () => {
    const walk = await walkPdf(await pdfFixtures.attachment());
    expect(walk.attachments).toEqual(["notes.txt"]);
    expect(walk.warnings).toEqual(["1 embedded attachment(s) present, not scanned."]);
  });

  it("counts files carried by attachment annotations with the document's own", async () => {
    const walk = await walkPdf(
      await makePdf({
        pages: [textPage(["See the clipped files"]), textPage(["And one more"])],
        attachments: [{ name: "notes.txt", text: "Margaret Tan" }],
        annotations: { 1: [{ kind: "file", name: "passport.txt", text: "Margaret Tan" }], 2: [{ kind: "file", name: "cv.txt", text: "Tan" }] },
      }),
    );
    expect(walk.attachments).toEqual(["notes.txt", "passport.txt", "cv.txt"]);
    expect(walk.warnings).toEqual(["3 embedded attachment(s) present, not scanned."]);
    expect(walk.annotations.map((annotation) => annotation.subtype)).toEqual(["FileAttachment", "FileAttachment"]);
  });

  it.each<[string, (bytes: Uint8Array) => Uint8Array, string[]]>([
    ["one incremental update (one header, two markers)", (b) => appendIncrementalUpdate(b), []],
    [
      "two incremental updates (three markers)",
      (b) => appendIncrementalUpdate(appendIncrementalUpdate(b)),
      ["File contains 1 PDF header(s) / 3 EOF marker(s) — possible prior revisions inside the file."],
    ],
    [
      "an update with its own header",
      (b) => appendIncrementalUpdate(b, true),
      ["File contains 2 PDF header(s) / 2 EOF marker(s) — possible prior revisions inside the file."],
    ],
  ])("revisions: %s", async (_name, update, warnings) => {
    const walk = await walkPdf(update(await pdfFixtures.text()));
    expect(walk.warnings).toEqual(warnings);
    expect(walk.pages[0].status).toBe("ok");
  });

  it("puts the document warnings after the page warnings, in a fixed order", async () => {
    const spec: PdfSpec = {
      pages: [textPage(["Cover letter"]), ""],
      info: { Creator: "Tesseract" },
      annotations: { 1: [{ kind: "square" }] },
      attachments: [{ name: "a.txt", text: "x" }, { name: "b.txt", text: "y" }],
    };
    const walk = await walkPdf(appendIncrementalUpdate(await makePdf(spec), true));
    expect(walk.warnings).toEqual([
      `Page 2 ${PDF_REFUSED_NO_TEXT}`,
      "Text layer appears to be OCR output (Tesseract) — review against the page images.",
      "2 embedded attachment(s) present, not scanned.",
      "1 drawn-box annotation(s) — if meant as redactions, they are overlays, not deletions.",
      "File contains 2 PDF header(s) / 2 EOF marker(s) — possible prior revisions inside the file.",
    ]);
    expect(walk.summary).toBe("2 pages · 1 extracted · 1 refused");
  });
});

describe("walkPdf opening", () => {
  it("reads a file protected only by an owner password", async () => {
    const walk = await walkPdf(encryptedPdf({ userPassword: "", ownerPassword: "owner-secret", text: "Owner locked text" }));
    expect(walk.pages).toEqual([{ page: 1, status: "ok", words: 3, text: "Owner locked text" }]);
  });

  it.each<[string, () => Uint8Array | Promise<Uint8Array>, RegExp]>([
    ["a header and nothing else", () => new TextEncoder().encode("%PDF-1.7\nnot really a pdf"), /\S/],
    ["no bytes at all", () => new Uint8Array(0), /\S/],
  ])("fails with the library's message on %s", async (_name, make, message) => {
    const failure = await walkPdf(await make()).then(
      () => null,
      (error: unknown) => error,
    );
    expect(failure).toBeInstanceOf(Error);
    expect((failure as Error).message).toMatch(message);
  });

  it("tells a file locked with a password to open apart from a broken one", async () => {
    const locked = encryptedPdf({ userPassword: "open", ownerPassword: "owner", text: "Hidden" });
    await expect(walkPdf(locked)).rejects.toBeInstanceOf(PdfPasswordRequired);
  });

  it("leaves the caller's bytes untouched", async () => {
    const bytes = await pdfFixtures.text();
    const before = bytes.slice();
    await walkPdf(bytes);
    expect(bytes.byteLength).toBe(before.byteLength);
    expect(bytes).toEqual(before);
  });

  it("hands the caller's buffer to the library when asked, reading the same as from a copy", async () => {
    const file = await pdfFixtures.annotated();
    const bytes = file.slice();
    const walk = await walkPdf(bytes, undefined, undefined, { handOver: true });
    expect(walk).toEqual(await walkPdf(file));
    // Taken over, not copied: the caller's buffer is left empty.
    expect(bytes.byteLength).toBe(0);
  });

  it("takes CMaps from the folder its setup names", async () => {
    const setup = nodePdfSetup();
    const elsewhere = { ...setup, cMapUrl: setup.cMapUrl.replace(/cmaps\/$/, "no-such-folder/") };
    const bytes = await pdfFixtures.japanese();
    expect((await walkPdf(bytes, elsewhere)).pages[0].status).toBe(PDF_REFUSED_NO_TEXT);
    expect((await walkPdf(bytes, setup)).pages[0].text).toBe("あいう");
  });

  it("walks the same document twice alike", async () => {
    const bytes = await pdfFixtures.annotated();
    expect(await walkPdf(bytes)).toEqual(await walkPdf(bytes));
  });
});
