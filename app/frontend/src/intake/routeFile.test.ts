import { describe, expect, it } from "vitest";
import { fileExtension, routeFile } from "./routeFile";

const ascii = (s: string) => new TextEncoder().encode(s);
const ZIP = new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00]);
const PDF = ascii("%PDF-1.7\n%âãÏÓ\n");
const CFB = new Uint8Array([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 16]);
const TIFF_LE = new Uint8Array([0x49, 0x49, 0x2a, 0x00, 8, 0, 0, 0]);
const TIFF_BE = new Uint8Array([0x4d, 0x4d, 0x00, 0x2a, 0, 0, 0, 8]);
const UTF16_BOM_TEXT = new Uint8Array([0xff, 0xfe, 0x41, 0x00, 0x42, 0x00]);

const ZIP_REASON = "Zip archive — drop the documents inside it instead.";
const LEGACY_REASON = "Legacy Word format (1997–2003) — open it in Word and Save As → .docx, then drop that.";

describe("fileExtension", () => {
  it.each([
    ["report.docx", "docx"],
    ["REPORT.DOCX", "docx"],
    ["archive.tar.gz", "gz"],
    ["README", ""],
    ["ends.with.dot.", ""],
    ["notes.md~", ""],
    ["weird.ext-1", ""],
    ["data.v2", "v2"],
    [".bashrc", "bashrc"],
  ])("%s → %j", (name, ext) => {
    expect(fileExtension(name)).toBe(ext);
  });
});

describe("routeFile", () => {
  it.each([
    // ZIP container: the extension only chooses among the ZIP outcomes
    [ZIP, "report.docx", "docx-walker"],
    [ZIP, "REPORT.DOCX", "docx-walker"],
    [ZIP, "no-extension", "docx-walker"],
    [ZIP, "name-ending-in-dot.", "docx-walker"],
    [PDF, "paper.pdf", "pdf-walker"],
    [PDF, "paper.txt", "pdf-walker"],
    [PDF, "paper", "pdf-walker"],
    [ascii("plain words"), "a.txt", "text"],
    [ascii("# heading"), "a.md", "text"],
    [ascii("a,b\n1,2"), "a.CSV", "text"],
    [ascii("line"), "a.log", "text"],
    [UTF16_BOM_TEXT, "a.txt", "text"],
    [ascii("no zero byte"), "a.json", "text"],
    [ascii("no zero byte"), "README", "text"],
    // Page images go to OCR by their bytes, whatever the name says.
    [PNG, "scan.png", "image"],
    [PNG, "scan.txt", "image"],
    [JPEG, "letter.JPG", "image"],
    [JPEG, "letter", "image"],
    [TIFF_LE, "fax.tif", "image"],
    [TIFF_BE, "fax.tiff", "image"],
    [PNG.subarray(0, 7), "cut.png", "text"],
  ])("routes %o named %s to %s", (bytes, name, route) => {
    expect(routeFile(bytes, name)).toEqual({ route });
  });

  it.each([
    [ZIP, "book.xlsx", "Spreadsheets aren’t supported yet — save each sheet as CSV (structure and formulas are lost)."],
    [ZIP, "deck.pptx", "Slide decks aren’t supported yet — File → Export → outline text (images and charts don’t survive)."],
    [ZIP, "notes.txt", ZIP_REASON],
    [ZIP, "macro.docm", ZIP_REASON],
    [ZIP, "template.dotx", ZIP_REASON],
    [ZIP, "bundle.zip", ZIP_REASON],
    [CFB, "mail.msg", "Outlook .msg isn’t supported yet — in Outlook: File → Save As → Text."],
    [CFB, "old.doc", LEGACY_REASON],
    [CFB, "locked.docx", LEGACY_REASON],
    [CFB, "old.txt", LEGACY_REASON],
    [UTF16_BOM_TEXT, "data.json", "Can’t read this file type (.json) yet."],
    [new Uint8Array([0x4d, 0x5a, 0x00, 0x00]), "tool.EXE", "Can’t read this file type (.exe) yet."],
    [new Uint8Array([0x01, 0x00]), "blob", "Can’t read this file type yet."],
    [new Uint8Array([0x01, 0x00]), "blob.", "Can’t read this file type yet."],
  ])("refuses %o named %s", (bytes, name, reason) => {
    expect(routeFile(bytes, name)).toEqual({ route: "refuse", reason });
  });

  it("tests the zero byte only within the first 1,024 bytes", () => {
    const late = new Uint8Array(2048).fill(0x41);
    late[1024] = 0;
    expect(routeFile(late, "data.bin")).toEqual({ route: "text" });
    late[1023] = 0;
    expect(routeFile(late, "data.bin").route).toBe("refuse");
  });

  it.each([
    [new Uint8Array([0x50, 0x4b, 0x03]), "short.docx", "text"],
    [ascii("PK"), "short", "text"],
    [ascii("%PDF"), "short.pdf", "text"],
    [new Uint8Array([0xd0, 0xcf, 0x11]), "short.doc", "text"],
  ])("does not take a magic shorter than its minimum length: %o %s", (bytes, name, route) => {
    expect(routeFile(bytes, name).route).toBe(route);
  });

  it("needs only \"PK\", not the whole local-header signature", () => {
    expect(routeFile(ascii("PKxx and some text"), "x.docx")).toEqual({ route: "docx-walker" });
  });
});
