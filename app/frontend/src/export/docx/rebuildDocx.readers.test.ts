// The rebuilt file as other programs read it: LibreOffice converts it, pandoc reads the same text
// the text export gives, and neither finds a hidden name.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { afterAll, describe, expect, it } from "vitest";
import { LETTER_NAMES, letterRows, officeLetter } from "../../../../../tests/fixtures/docx/officeLetter";
import { unpackDocx, whereFound } from "../../../../../tests/fixtures/docx/searchPackage";
import { PLANTS, trapDocument, trapRows } from "../../../../../tests/fixtures/docx/trapDocument";
import { readDocument } from "../../intake/readDocument";
import { renderRedacted } from "../../strip/text";
import { IMAGE_REMOVED, rebuildDocx } from ".";

const work = mkdtempSync(join(tmpdir(), "velmo-docx-readers-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

async function rebuilt(bytes: Uint8Array, rows: ReturnType<typeof letterRows>, name: string): Promise<string> {
  const result = await rebuildDocx(bytes, rows);
  if (!result.ok) throw new Error(result.error);
  const file = join(work, name);
  writeFileSync(file, result.bytes);
  return file;
}

/** LibreOffice with a profile of its own, so parallel runs on one machine do not share one. */
function soffice(target: string, file: string, outdir: string): void {
  const profile = pathToFileURL(join(work, "lo-profile")).href;
  execFileSync("soffice", [`-env:UserInstallation=${profile}`, "--headless", "--convert-to", target, "--outdir", outdir, file], { stdio: "pipe", timeout: 120_000 });
}

function toPdf(file: string): string {
  soffice("pdf", file, work);
  const pdf = file.replace(/\.docx$/, ".pdf");
  if (!existsSync(pdf)) throw new Error(`LibreOffice wrote no PDF for ${file}`);
  return execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
}

const words = (text: string) => text.match(/\[[A-Za-z]+\d*\]|[\p{L}\p{N}]+/gu) ?? [];

async function textExport(bytes: Uint8Array, rows: ReturnType<typeof letterRows>): Promise<string> {
  const record = await readDocument({ name: "letter.docx", size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });
  return renderRedacted(record.text ?? "", rows);
}

describe("the rebuilt Word document in other programs", { timeout: 180_000 }, () => {
  it("a letter: LibreOffice converts it, and pandoc's text is the text export word for word", async () => {
    const original = await officeLetter();
    const file = await rebuilt(original, letterRows(), "letter.docx");
    const pdfText = toPdf(file);
    expect(pdfText).toContain("[Person1]");
    for (const name of LETTER_NAMES) expect(pdfText).not.toContain(name);

    const plain = execFileSync("pandoc", ["-f", "docx", "-t", "plain", "--wrap=none", file], { encoding: "utf8" });
    // The picture's box is the rebuilt file's own; the text export has no pictures.
    const pandocWords = words(plain.replaceAll(IMAGE_REMOVED, ""));
    expect(pandocWords).toEqual(words(await textExport(original, letterRows())));
    for (const name of LETTER_NAMES) expect(plain).not.toContain(name);
  });

  it("the trap document: LibreOffice converts it and shows none of the planted names", async () => {
    const file = await rebuilt(trapDocument(), trapRows(), "trap.docx");
    const pdfText = toPdf(file).replace(/\s+/g, " ");
    expect(pdfText).toContain("Counsel: [Person2] signs.");
    expect(pdfText).toContain(IMAGE_REMOVED);
    expect(PLANTS.filter((p) => pdfText.includes(p.name)).map((p) => p.place)).toEqual([]);
    const plain = execFileSync("pandoc", ["-f", "docx", "-t", "plain", "--wrap=none", file], { encoding: "utf8" });
    expect(PLANTS.filter((p) => plain.includes(p.name)).map((p) => p.place)).toEqual([]);
  });

  it("the trap re-saved by LibreOffice, which keeps comments, deletions, properties and alt text: rebuilt, none of them", async () => {
    const input = join(work, "resave", "trap.docx");
    mkdirSync(join(work, "resave", "out"), { recursive: true });
    writeFileSync(input, trapDocument());
    soffice("docx:MS Word 2007 XML", input, join(work, "resave", "out"));
    const resaved = new Uint8Array(readFileSync(join(work, "resave", "out", "trap.docx")));
    // What survives a round trip through an office suite: the reason the package is rebuilt.
    const before = unpackDocx(resaved, work);
    const kept = PLANTS.filter((p) => !p.visible && whereFound(before, p.name).length > 0).map((p) => p.place);
    expect(kept).toEqual(expect.arrayContaining(["comment text", "comment author", "tracked deletion", "picture description", "custom properties", "glossary"]));

    const file = await rebuilt(resaved, trapRows(), "resaved-rebuilt.docx");
    const after = unpackDocx(new Uint8Array(readFileSync(file)), work);
    expect(PLANTS.flatMap((p) => whereFound(after, p.name).map((path) => `${p.place}: ${path}`))).toEqual([]);
    const pdfText = toPdf(file).replace(/\s+/g, " ");
    expect(pdfText).toContain("Counsel: [Person2] signs.");
  });
});
