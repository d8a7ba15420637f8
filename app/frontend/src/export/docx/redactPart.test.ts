import { describe, expect, it } from "vitest";
import { renderRedacted } from "../../strip/text";
import { alignEdits, applyEdits } from "./alignEdits";
import { redactPartText } from "./redactPart";
import { childElements, descendants, parseXml, serializeXml, type XmlElement } from "./xmlTree";
import { auditDocx } from "./auditDocx";
import { trapDocument, trapRows } from "../../../../../tests/fixtures/docx/trapDocument";

const W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"';
const row = (text: string, tag: string, extra: { dead?: boolean } = {}) => ({ text, tag, cls: "PERSON", src: "review", ...extra });

/** The runs that hold text, as [formatting, text] pairs. */
function runs(root: XmlElement): [string, string][] {
  const out: [string, string][] = [];
  for (const el of descendants(root)) {
    if (el.name !== "w:r") continue;
    const pr = childElements(el, "w:rPr").map((p) => p.children.map((c) => (c.type === "element" ? serializeXml(c).replace(/^<\?xml[^>]*>\s*/, "") : "")).join(""));
    const text = childElements(el, "w:t").map((t) => t.children.map((c) => (c.type === "text" ? c.text : "")).join("")).join("");
    if (text !== "") out.push([pr.join(""), text]);
  }
  return out;
}

const doc = (body: string) => parseXml(`<w:document ${W}><w:body>${body}</w:body></w:document>`);
const r = (text: string, props = "") => `<w:r>${props ? `<w:rPr>${props}</w:rPr>` : ""}<w:t xml:space="preserve">${text}</w:t></w:r>`;

describe("alignEdits", () => {
  it.each([
    ["one name", "Mira Vos met us.", "[Person1] met us."],
    ["two repeats collapsed into one tag", "Mira Mira met us", "[Person1] met us"],
    ["names at both ends", "Vos and Vos", "[Person1] and [Person1]"],
    ["a digit run inside a word", "ref A61234567 ok", "ref A[phone] ok"],
    ["everything replaced", "Mira", "[Person1]"],
    ["nothing changed", "plain words", "plain words"],
    ["a name across a line feed", "Mira\nVos met", "[Person1] met"],
  ])("%s: the edits give the redacted text exactly", (_, original, redacted) => {
    expect(applyEdits(original, alignEdits(original, redacted))).toBe(redacted);
  });

  it("keeps a tag whole: it replaces the name, not a letter of its neighbour", () => {
    const edits = alignEdits("Anna met Anna.", "[Person1] met [Person1].");
    expect(edits).toEqual([
      { s: 0, e: 4, insert: "[Person1]" },
      { s: 9, e: 13, insert: "[Person1]" },
    ]);
  });
});

describe("redactPartText", () => {
  it("puts the tag into the run where a name split over differently formatted runs begins", () => {
    const root = doc(`<w:p>${r("Counsel: ")}${r("Imo", "<w:b/>")}${r("gen Tal", "<w:i/>")}${r("lis", "<w:u/>")}${r(" signs.")}</w:p>`);
    redactPartText(root, [row("Imogen Tallis", "[Person1]")]);
    expect(runs(root)).toEqual([
      ["", "Counsel: "],
      ["<w:b/>", "[Person1]"],
      ["", " signs."],
    ]);
  });

  it("hides in a part what the text export hides in the same text, dead rows left readable", () => {
    const table = [row("Mira Vos", "[Person1]"), row("Harwood", "[Company1]"), row("Lane", "[Person2]", { dead: true })];
    const body = `<w:p>${r("Mira ")}${r("Vos", "<w:b/>")}${r(" of Harwood wrote to mira.vos@example.com")}</w:p>` +
      `<w:p>${r("Call +65 9123 4567, or Lane.")}</w:p><w:tbl><w:tr><w:tc><w:p>${r("Harwood")}</w:p></w:tc></w:tr></w:tbl>`;
    const root = doc(body);
    const { before, after } = redactPartText(root, table);
    expect(after).toBe(renderRedacted(before, table));
    const text = runs(root).map(([, t]) => t).join("");
    expect(text).toBe(after.replace(/\n/g, ""));
    expect(text).toContain("Lane");
    expect(text).not.toMatch(/Mira|Vos|Harwood|9123/);
  });

  it("removes a tab or no-break hyphen that sits inside a name", () => {
    const root = doc(`<w:p>${r("Anna")}<w:r><w:noBreakHyphen/></w:r>${r("Lee")}<w:r><w:tab/></w:r>${r("left")}</w:p>`);
    redactPartText(root, [row("Anna-Lee", "[Person1]")]);
    const xml = serializeXml(root);
    expect(xml).not.toContain("noBreakHyphen");
    expect(xml).toContain("<w:tab/>");
    expect(runs(root).map(([, t]) => t)).toEqual(["[Person1]", "left"]);
    expect(xml).not.toMatch(/<w:r\/>|<w:t[^>]*><\/w:t>/);
  });
});

describe("auditDocx", () => {
  it("finds each kind of thing a rebuilt file must not hold in a file that was never rebuilt", async () => {
    const whats = (await auditDocx(trapDocument(), trapRows())).map((f) => `${f.part}: ${f.what}`);
    for (const expected of [
      /^word\/comments\.xml: a part that is always left out/,
      /^customXml\/item1\.xml: a part that is always left out/,
      /^word\/media\/image1\.png: a picture/,
      /^word\/document\.xml: element w:del$/,
      /^word\/document\.xml: element mc:Fallback$/,
      /^word\/document\.xml: element w:instrText$/,
      /^word\/document\.xml: attribute descr/,
      /^word\/document\.xml: a hidden run$/,
      /: an outside target https:/,
      /^word\/settings\.xml: settings without removePersonalInformation$/,
      /^docProps\/core\.xml: properties that say something$/,
      /^word\/header1\.xml: the text of a row still there/,
    ]) {
      expect(whats.some((w) => expected.test(w)), String(expected)).toBe(true);
    }
  });
});
