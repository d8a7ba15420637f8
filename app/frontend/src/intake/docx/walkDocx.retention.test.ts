import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { describe, expect, it } from "vitest";
import { walkDocx } from "./walkDocx";
import { readDocument } from "../readDocument";
import { documentXml, p, picture, r, repeatedPartDocument, wordDocument } from "../../../../../tests/fixtures/docx/wordParts";

// A collection on demand, so that what the walk's result keeps alive can be weighed.
setFlagsFromString("--expose-gc");
const collectGarbage = runInNewContext("gc") as () => void;

const MiB = 1024 * 1024;
const PART_MIB = 8;
// Markup that yields no text: most of the part, as in real documents.
const FORMATTING = '<w:pPr><w:pStyle w:val="Body"/><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman"/></w:rPr></w:pPr>'.repeat(30);

function liveHeap(): number {
  collectGarbage();
  collectGarbage();
  return process.memoryUsage().heapUsed;
}

describe("walkDocx: what a walk's items keep in memory", () => {
  // Each paragraph yields a few short strings; none of them may hold on to the decoded part.
  it.each([
    ["text of a run", p(FORMATTING + r("shall pay Margaret Okafor within ten days"))],
    ["text with character references", p(FORMATTING + r("Harwood &amp; Lane LLP of London"))],
    ["the author of a tracked change", p(FORMATTING + '<w:ins w:id="1" w:author="Margaret Okafor-Harwood">' + r("kept") + "</w:ins>")],
    ["alt text of a picture", p(FORMATTING + picture({ descr: "Photo of Margaret Okafor at the office" }))],
    ["white space carried into the next item's layout", p(FORMATTING + r("                  ") + r("x"))],
    ["short texts of tiny runs", p(FORMATTING + ["Mar", "gar", "et ", "Oka", "for", "’s ", "fi", "le"].map((piece) => r(piece)).join(""))],
  ])("%s does not keep the part alive", async (_label, paragraph) => {
    const [head, tail] = documentXml("\u0000").split("\u0000");
    const chunk = paragraph.repeat(Math.ceil(MiB / paragraph.length));
    const bytes = repeatedPartDocument(head, chunk, PART_MIB, tail);
    await walkDocx(wordDocument(paragraph));

    const before = liveHeap();
    const walk = await walkDocx(bytes);
    const kept = liveHeap() - before;

    expect(walk.items.length).toBeGreaterThan(PART_MIB * 100);
    // The part is 8 MiB of text; its items' own text and records weigh far less.
    expect(kept).toBeLessThan((PART_MIB * MiB) / 4);
  });
});

describe("readDocument: a Word document's text is held once", () => {
  it("keeps little more than one copy of the body text", async () => {
    // Long runs, so the text outweighs the items' own records.
    const sentence = "Harwood & Lane LLP shall pay Margaret Okafor at 12 Kingsway, London, within ten business days. ".repeat(8);
    const paragraph = p(r(sentence.replaceAll("&", "&amp;")));
    const [head, tail] = documentXml("\u0000").split("\u0000");
    const bytes = repeatedPartDocument(head, paragraph.repeat(Math.ceil(MiB / paragraph.length)), PART_MIB, tail);
    const asFile = (data: Uint8Array) => ({ name: "long.docx", size: data.byteLength, arrayBuffer: async () => data.slice().buffer });
    await readDocument(asFile(wordDocument(paragraph)));

    const before = liveHeap();
    const record = await readDocument(asFile(bytes));
    const kept = liveHeap() - before;

    expect(record.state).toBe("ready");
    const textBytes = (record.text ?? "").length;
    expect(textBytes).toBeGreaterThan(PART_MIB * MiB * 0.8);
    // The walk's items and the document text would otherwise each hold a copy.
    expect(kept).toBeLessThan(textBytes * 1.4);
  });
});
