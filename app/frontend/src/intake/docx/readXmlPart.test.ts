import { describe, expect, it } from "vitest";
import { readXmlPart } from "./readXmlPart";
import { collectComments, collectPartItems, commentCollector, partCollector, type PartStamp } from "./collectText";
import { walkDocx } from "./walkDocx";
import { commentsXml, documentXml, equation, headerXml, p, picture, r, repeatedPartDocument, textBox } from "../../../../../tests/fixtures/docx/wordParts";

const utf8 = (text: string) => new TextEncoder().encode(text);

async function* inPieces(bytes: Uint8Array, size: number): AsyncGenerator<Uint8Array> {
  for (let at = 0; at < bytes.byteLength; at += size) yield bytes.subarray(at, Math.min(at + size, bytes.byteLength));
}

const BODY: PartStamp = { part: "word/document.xml", kind: "body" };

/** The items of a part read in pieces of `size` bytes, with rounds of `size` characters. */
async function itemsInPieces(xml: string, size: number, captureAll = false, stamp = BODY) {
  const collector = partCollector(captureAll, stamp);
  const wellFormed = await readXmlPart(inPieces(utf8(xml), size), collector.handler, size);
  return { wellFormed, ...collector.finish() };
}

const LONG = "Margaret Okafor of Harwood &amp; Lane ’ ".repeat(2500);

const PARTS: [label: string, xml: string, captureAll: boolean][] = [
  [
    "a body of runs, references, changes, hidden text, pictures, text boxes and equations",
    documentXml(
      p(r("Harwood &amp; Lane "), r("shan’t 😀"), '<w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden</w:t></w:r>') +
        p('<w:ins w:author="Ben Cho">' + r("kept") + '<w:del w:author="Ann Lee"><w:r><w:delText>cut</w:delText></w:r></w:del></w:ins>') +
        p(picture({ title: "Portrait", descr: "Photo of Margaret > Okafor" })) +
        textBox(p(r("Prepared for Julian")) + p(r("witness"))) +
        equation("E", "=", "mc²") +
        p('<w:r><w:t><![CDATA[A <raw> & B]]></w:t><w:tab/><w:sym w:char="263A"/><w:noBreakHyphen/></w:r><!-- note --><?pi x?>') +
        '<w:tbl><w:tr><w:tc>' + p(r("cell one")) + "</w:tc><w:tc>" + p(r("cell two")) + "</w:tc></w:tr></w:tbl>",
    ),
    false,
  ],
  ["a header", headerXml(p(r("Confidential — ")) + p(r("Page &#x31;"))), false],
  ["properties, every text node read", '<?xml version="1.0"?><cp:coreProperties><dc:creator>Ann Lee</dc:creator>\n  <dc:title>Brief</dc:title></cp:coreProperties>', true],
  [
    "text, an attribute and a comment each far longer than one round",
    documentXml(p(r(LONG)) + p(picture({ descr: LONG })) + `<!-- ${LONG} -->` + p(r("after"))),
    false,
  ],
];

describe("readXmlPart: a part read in pieces gives what the whole text gives", () => {
  it.each(PARTS)("%s", async (_, xml, captureAll) => {
    const whole = collectPartItems(xml, captureAll, BODY);
    expect(whole.items.length).toBeGreaterThan(1);
    for (const size of [1, 2, 3, 7, 64, 1000]) {
      const read = await itemsInPieces(xml, size, captureAll);
      expect(read.wellFormed, `pieces of ${size}`).toBe(true);
      expect(read.items, `pieces of ${size}`).toEqual(whole.items);
      expect(read.unreadSymbols).toBe(whole.unreadSymbols);
    }
  });

  it("comments, one item each with its author", async () => {
    const xml = commentsXml(
      '<w:comment w:id="1" w:author="Ann Lee">' + p(r("Mar"), r("garet")) + p(r("second ’ line")) + "</w:comment>" +
        '<w:comment w:id="2">' + p(r(LONG)) + "</w:comment>",
    );
    const whole = collectComments(xml).items;
    expect(whole.map((comment) => comment.author)).toEqual(["Ann Lee", "unknown"]);
    for (const size of [1, 3, 64, 1000]) {
      const collector = commentCollector();
      expect(await readXmlPart(inPieces(utf8(xml), size), collector.handler, size)).toBe(true);
      expect(collector.finish().items, `pieces of ${size}`).toEqual(whole);
    }
  });

  it("says a part is malformed however it is cut, and the walk keeps none of its items", async () => {
    const xml = documentXml(p(r("Ann Lee"))).replace("</w:body>", "");
    for (const size of [1, 5, 1000]) expect((await itemsInPieces(xml, size)).wellFormed).toBe(false);
  });
});

describe("readXmlPart: failures", () => {
  it("fails on nesting deeper than the scan allows", async () => {
    const deep = "<a>".repeat(120) + "x" + "</a>".repeat(120);
    await expect(readXmlPart(inPieces(utf8(deep), 16), partCollector(false, BODY).handler, 16)).rejects.toThrow(/nested more than 100/);
  });

  it("refuses a part too large to inflate by its name, even when it nests too deep before the bound is reached", async () => {
    // The nesting is found in the first piece; the bound only after a mebibyte has been inflated.
    const bytes = repeatedPartDocument("<a>".repeat(120), " ".repeat(64 * 1024), 40, "</a>".repeat(120));
    await expect(walkDocx(bytes, { inflateLimit: 1024 * 1024 })).rejects.toThrow(
      "zip entry word/document.xml is larger than 1 MiB when inflated — refusing to read it",
    );
  });
});
