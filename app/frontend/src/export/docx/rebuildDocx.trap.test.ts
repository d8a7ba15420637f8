// The trap document: one planted name in each place a Word file hides one. The rebuilt file is
// unpacked with unzip and every part searched, runs joined and references decoded.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { unpackDocx, whereFound } from "../../../../../tests/fixtures/docx/searchPackage";
import { PLANTS, trapDocument, trapRows } from "../../../../../tests/fixtures/docx/trapDocument";
import { LEFT_OUT_ELEMENTS, LEFT_OUT_PARTS, auditDocx, rebuildDocx } from ".";

const work = mkdtempSync(join(tmpdir(), "velmo-docx-trap-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

const original = trapDocument();
const rows = trapRows();

describe("the trap document", () => {
  it("plants more than 25 names, each one findable in the original by the same search", () => {
    expect(PLANTS.length).toBeGreaterThanOrEqual(25);
    const files = unpackDocx(original, work);
    const missing = PLANTS.filter((p) => whereFound(files, p.name).length === 0).map((p) => p.place);
    expect(missing).toEqual([]);
  });

  it("rebuilt, holds none of the planted names in any part, whole or as a surname", async () => {
    const result = await rebuildDocx(original, rows);
    if (!result.ok) throw new Error(result.error);
    const files = unpackDocx(result.bytes, work);
    const found = PLANTS.flatMap((p) => {
      const surname = p.name.split(" ").at(-1)!;
      return [...new Set([...whereFound(files, p.name), ...whereFound(files, surname)])].map((path) => `${p.place}: ${path}`);
    });
    expect(found).toEqual([]);
  });

  it("rebuilt, passes the checklist: no left-out part, element or attribute, settings and properties written new", async () => {
    const result = await rebuildDocx(original, rows);
    if (!result.ok) throw new Error(result.error);
    const files = unpackDocx(result.bytes, work);
    const names = [...files.keys()];
    expect(names.filter((n) => LEFT_OUT_PARTS.some((p) => p.test(n)))).toEqual([]);
    expect(names.filter((n) => n.startsWith("word/media/"))).toEqual([]);
    expect(names.sort()).toEqual(
      [
        "[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml", "word/_rels/document.xml.rels",
        "word/document.xml", "word/endnotes.xml", "word/footer1.xml", "word/footnotes.xml", "word/header1.xml",
        "word/settings.xml", "word/styles.xml",
      ].sort(),
    );
    const problems: string[] = [];
    for (const [path, xml] of files) {
      for (const el of LEFT_OUT_ELEMENTS) if (new RegExp(`<${el}[\\s/>]`).test(xml)) problems.push(`${path}: <${el}>`);
      for (const at of [/\sw:rsid\w*=/, /\sw:author=/, /\sw:date=/, /\sw:initials=/, /\sdescr=/, /\stitle=/, /\salt=/, /\so:title=/]) {
        if (at.test(xml)) problems.push(`${path}: ${at.source}`);
      }
      if (/TargetMode="External"/.test(xml)) problems.push(`${path}: external target`);
      if (/<w:r>(?:(?!<\/w:r>).)*<w:(vanish|webHidden)\s*\/>/.test(xml)) problems.push(`${path}: hidden run`);
    }
    expect(problems).toEqual([]);
    const settings = files.get("word/settings.xml")!;
    expect(settings).toContain("<w:removePersonalInformation/>");
    expect(settings).not.toMatch(/docVars|attachedTemplate|rsids|trackRevisions|docId/);
    expect(settings).toContain('<w:defaultTabStop w:val="720"/>');
    for (const props of ["docProps/core.xml", "docProps/app.xml"]) expect(files.get(props)).toMatch(/<[\w:]+ [^>]*\/>\s*$/);
    expect(await auditDocx(result.bytes, rows)).toEqual([]);
    // Renamed styles are renamed wherever they are used: every reference still finds its style.
    const defined = new Set([...files.get("word/styles.xml")!.matchAll(/w:styleId="([^"]+)"/g)].map((m) => m[1]));
    const used = [...files.get("word/document.xml")!.matchAll(/<w:(?:pStyle|rStyle) w:val="([^"]+)"/g)].map((m) => m[1]);
    expect(used.filter((id) => !defined.has(id) && id !== "TableGrid")).toEqual([]);
    expect(used).toContain("Custom2");
  });

  it("lists each replaced picture for the receipt, with its size and its media part", async () => {
    const result = await rebuildDocx(original, rows);
    if (!result.ok) throw new Error(result.error);
    expect(result.removedImages).toEqual([
      { part: "word/document.xml", media: ["word/media/image1.png"], cx: 952500, cy: 476250 },
      { part: "word/document.xml", media: ["word/media/image1.png"], cx: 60 * 12700, cy: 30 * 12700 },
      { part: "word/document.xml", media: ["word/media/image1.png", "word/embeddings/oleObject1.bin"], cx: 40 * 12700, cy: 40 * 12700 },
    ]);
    expect(result.leftOut).toEqual(expect.arrayContaining(["word/comments.xml", "word/people.xml", "customXml/item1.xml", "docProps/custom.xml", "word/vbaProject.bin", "word/embeddings/oleObject1.bin"]));
  });

  it("keeps the pictures when asked, still without their alt text or file name", async () => {
    const result = await rebuildDocx(original, rows, { keepImages: true });
    if (!result.ok) throw new Error(result.error);
    const files = unpackDocx(result.bytes, work);
    expect([...files.keys()]).toContain("word/media/image1.png");
    expect(files.get("[Content_Types].xml")).toContain('Extension="png"');
    expect(files.get("word/document.xml")).toContain('r:embed="rIdImage"');
    for (const p of ["picture description", "picture title", "picture file name", "VML picture alt text"]) {
      const name = PLANTS.find((x) => x.place === p)!.name;
      expect(whereFound(files, name)).toEqual([]);
    }
    // The embedded object's preview is a picture, but the object itself never stays.
    expect([...files.keys()].filter((n) => n.includes("embeddings"))).toEqual([]);
    expect(await auditDocx(result.bytes, rows, { keepImages: true })).toEqual([]);
  });
});
