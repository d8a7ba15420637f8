import { describe, expect, it } from "vitest";
import { VANISH_FORMS, documentXml, p, r, textBox, wordDocument } from "../../../../../tests/fixtures/docx/wordParts";
import { walkDocx } from "../../intake/docx/walkDocx";
import { docxBodyText } from "../../intake/docxBodyText";
import { rebuildDocx } from "./rebuildDocx";
import { cleanPart, type CleanContext } from "./cleanTree";
import { parseXml, serializeXml } from "./xmlTree";

const ctx = (): CleanContext => ({
  part: "word/document.xml",
  keptRels: new Set(),
  relTargets: new Map(),
  keepImages: false,
  removedImages: [],
  nextDrawingId: () => 1,
  styleIds: new Map(),
});

/** The body of a cleaned document as markup, without the document and body elements around it. */
const cleaned = (body: string) =>
  serializeXml(cleanPart(parseXml(documentXml(body)), ctx())).replace(/^[\s\S]*<w:body>|<\/w:body>[\s\S]*$/g, "");

async function bodyText(bytes: Uint8Array): Promise<string> {
  return docxBodyText((await walkDocx(bytes)).items);
}

describe("cleanPart", () => {
  it.each([
    ["a deletion goes, an insertion stays as plain runs", `<w:p>${r("a ")}<w:del w:author="X"><w:r><w:delText>gone</w:delText></w:r></w:del><w:ins w:author="Y">${r("new")}</w:ins></w:p>`, `<w:p>${r("a ")}${r("new")}</w:p>`],
    ["a move keeps its destination only", `<w:p><w:moveFrom>${r("old place")}</w:moveFrom><w:moveTo>${r("new place")}</w:moveTo></w:p>`, `<w:p>${r("new place")}</w:p>`],
    ["a row deleted with tracking goes", `<w:tbl><w:tr><w:trPr><w:del w:id="1"/></w:trPr><w:tc>${p(r("x"))}</w:tc></w:tr><w:tr><w:tc>${p(r("y"))}</w:tc></w:tr></w:tbl>`, `<w:tbl><w:tr><w:tc>${p(r("y"))}</w:tc></w:tr></w:tbl>`],
    [
      "a field inside a field's result: only the results stay",
      `<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>IF a</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>` +
        `<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>AUTHOR</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>${r("inner")}` +
        `<w:r><w:fldChar w:fldCharType="end"/></w:r>${r(" outer")}<w:r><w:fldChar w:fldCharType="end"/></w:r>${r(" after")}</w:p>`,
      `<w:p>${r("inner")}${r(" outer")}${r(" after")}</w:p>`,
    ],
    ["a field with no result leaves nothing", `<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>USERNAME</w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>${r("next")}</w:p>`, `<w:p>${r("next")}</w:p>`],
  ])("%s", (_, body, expected) => {
    expect(cleaned(body)).toBe(expected);
  });

  it.each(VANISH_FORMS)("w:vanish w:val=%s hides its run: %s", (val, hides) => {
    const props = val === undefined ? "<w:vanish/>" : `<w:vanish w:val="${val}"/>`;
    const out = cleaned(p(r("shown"), r("maybe", props)));
    expect(out.includes("maybe")).toBe(!hides);
  });
});

describe("alternate content keeps the branch the walker reads", () => {
  const box = (choice: string) => textBox(p(r("in the choice")), choice).replace(/(<mc:Fallback>[\s\S]*?<w:txbxContent>)[\s\S]*?(<\/w:txbxContent>)/, `$1${p(r("in the fallback"))}$2`);
  it.each([
    ["an understood choice", "wps", "in the choice"],
    ["a choice of a namespace the walker does not read", "w99", "in the fallback"],
  ])("%s: the rebuilt file reads as the original did, and holds no fallback", async (_, requires, shown) => {
    const original = wordDocument(p(r("Before ")) + p(box(requires)));
    const before = await bodyText(original);
    expect(before).toContain(shown);
    const rebuilt = await rebuildDocx(original, []);
    if (!rebuilt.ok) throw new Error(rebuilt.error);
    expect(await bodyText(rebuilt.bytes)).toBe(before);
    const xml = new TextDecoder().decode(rebuilt.bytes);
    expect(xml).not.toContain("mc:Fallback");
    expect(xml).not.toContain(shown === "in the choice" ? "in the fallback" : "in the choice");
  });
});
