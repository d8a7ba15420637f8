import { describe, expect, it } from "vitest";
import { walkDocx } from "./walkDocx";
import { docxBodyText } from "../docxBodyText";
import { openZip } from "../zip/openZip";
import { forensicLetter } from "../../../../../tests/fixtures/docx/packageDocuments";
import { tinyPng } from "../../../../../tests/fixtures/docx/tinyPng";
import {
  CUSTOM_XML_PARTS,
  MODERN_COMMENT_PARTS,
  VANISH_FORMS,
  docxCases,
  commentsXml,
  equation,
  picture,
  textBox,
  documentXml,
  headerXml,
  p,
  packParts,
  r,
  repack,
  wordDocument,
  type PartEntry,
} from "../../../../../tests/fixtures/docx/wordParts";
import { buildZip } from "../../../../../tests/fixtures/zip/zipBuilder";
import { zipCases } from "../../../../../tests/fixtures/zip/zipCases";

const VALID = "<x/>";

describe("walkDocx: sorting parts", () => {
  it.each<[string, keyof Awaited<ReturnType<typeof walkDocx>>["inventory"] | "none"]>([
    ["word/document.xml", "scanned"],
    ["word/header12.xml", "scanned"],
    ["word/footer1.xml", "scanned"],
    ["word/footnotes.xml", "scanned"],
    ["word/endnotes.xml", "scanned"],
    ["word/comments.xml", "scanned"],
    ["word/glossary/document.xml", "scanned"],
    ["docProps/core.xml", "scanned"],
    ["docProps/app.xml", "scanned"],
    ["docProps/custom.xml", "scanned"],
    ["customXml/item3.xml", "scanned"],
    ["word/media/image1.png", "binaryFlagged"],
    ["word/embeddings/oleObject1.bin", "binaryFlagged"],
    ["word/vbaProject.bin", "binaryFlagged"],
    ["[Content_Types].xml", "structural"],
    ["_rels/.rels", "structural"],
    ["word/_rels/document.xml.rels", "structural"],
    ["word/styles.xml", "structural"],
    ["word/stylesWithEffects.xml", "structural"],
    ["word/settings.xml", "structural"],
    ["word/fontTable.xml", "structural"],
    ["word/webSettings.xml", "structural"],
    ["word/theme/theme1.xml", "structural"],
    ["word/numbering.xml", "structural"],
    ["docProps/thumbnail.jpeg", "structural"],
    ["customXml/itemProps1.xml", "structural"],
    ["customXml/_rels/item1.xml.rels", "structural"],
    ["Word/Document.xml", "unrecognized"],
    ["word/header.xml", "unrecognized"],
    ["word/commentsExtended.xml", "unrecognized"],
    ["word/people.xml", "unrecognized"],
    ["word/glossary/styles.xml", "unrecognized"],
    ["word/diagrams/data1.xml", "unrecognized"],
    ["word/charts/chart1.xml", "unrecognized"],
    ["docProps/core.xml.bak", "unrecognized"],
    ["word/", "none"],
    ["word/media/", "none"],
  ])("%s → %s", async (name, list) => {
    const walk = await walkDocx(packParts([[name, VALID]]));
    const lists = Object.entries(walk.inventory).filter(([, names]) => names.includes(name)).map(([key]) => key);
    expect(lists).toEqual(list === "none" ? [] : [list]);
  });

  it("lists parts in directory order and warns invalid, binary, unrecognized in that order", async () => {
    const walk = await walkDocx(
      packParts([
        ["word/people.xml", VALID],
        ["word/media/image2.png", "png"],
        ["word/document.xml", documentXml(p(r("Body")))],
        ["word/footer1.xml", "<w:ftr><unclosed></w:ftr>"],
        ["word/charts/chart1.xml", VALID],
        ["word/media/image1.png", "png"],
        ["word/header1.xml", "<broken"],
      ]),
    );
    expect(walk.inventory).toEqual({
      scanned: ["word/document.xml"],
      structural: [],
      binaryFlagged: ["word/media/image2.png", "word/media/image1.png"],
      unrecognized: ["word/people.xml", "word/charts/chart1.xml"],
      invalid: ["word/footer1.xml", "word/header1.xml"],
    });
    expect(walk.warnings).toEqual([
      "Malformed XML — part refused, not read: word/footer1.xml",
      "Malformed XML — part refused, not read: word/header1.xml",
      "Embedded binary present, not scanned: word/media/image2.png",
      "Embedded binary present, not scanned: word/media/image1.png",
      "Unrecognized part not scanned: word/people.xml",
      "Unrecognized part not scanned: word/charts/chart1.xml",
    ]);
    expect(walk.complete).toBe(false);
  });

  it.each([
    ["an empty directory", buildZip([])],
    ["only folder entries", packParts([["word/", ""], ["docProps/", ""]])],
  ])("gives empty lists and a complete walk for %s", async (_, bytes) => {
    expect(await walkDocx(bytes)).toEqual({
      items: [],
      inventory: { scanned: [], structural: [], binaryFlagged: [], unrecognized: [], invalid: [] },
      complete: true,
      warnings: [],
    });
  });
});

describe("walkDocx: reading parts", () => {
  it("refuses a malformed main part, reads the rest and is incomplete", async () => {
    const walk = await walkDocx(
      packParts([
        ["word/document.xml", "<w:document><w:body><w:p><w:r><w:t>Ann</w:t></w:r></w:body></w:document>"],
        ["word/header1.xml", headerXml(p(r("Header text")))],
      ]),
    );
    expect(walk.inventory.invalid).toEqual(["word/document.xml"]);
    expect(walk.inventory.scanned).toEqual(["word/header1.xml"]);
    expect(walk.items).toEqual([{ part: "word/header1.xml", kind: "header", text: "Header text", sep: "" }]);
    expect(walk.complete).toBe(false);
  });

  it.each<[string, string]>([
    ["tags that do not match", "<a><b></a></b>"],
    ["two root elements", "<w:hdr><w:p/></w:hdr><w:hdr></w:hdr>"],
    ["an unquoted attribute", "<a x=1/>"],
    ["a repeated attribute", '<a x="1" x="2"/>'],
    ["a broken character reference", "<a>&#xZZ;</a>"],
    ["an empty part", ""],
  ])("treats %s as malformed", async (_, xml) => {
    const walk = await walkDocx(packParts([["word/footnotes.xml", xml]]));
    expect(walk.inventory.invalid).toEqual(["word/footnotes.xml"]);
  });

  it("decodes parts as UTF-8 whatever they declare, dropping a byte-order mark", async () => {
    const xml = `\uFEFF<?xml version="1.0" encoding="UTF-16"?><w:document><w:body>${p(r("Zoë Ødegård"))}</w:body></w:document>`;
    const walk = await walkDocx(packParts([["word/document.xml", xml]]));
    expect(walk.items.map((item) => item.text)).toEqual(["Zoë Ødegård"]);
  });

  it.each<[string, string, string[], boolean]>([
    ["an element named outside ASCII", "<Kunde><Straße>Hauptstraße 5</Straße><Name>Jürgen Müller</Name></Kunde>", ["Hauptstraße 5", "Jürgen Müller"], true],
    ["a name character XML does not allow", "<Kunde><a×b>Jürgen</a×b></Kunde>", [], false],
    ["a zero-width no-break space opening a text", "<Kunde>\uFEFFJürgen</Kunde>", ["\uFEFFJürgen"], true],
  ])("checks and reads a part with %s as its decoded text", async (_name, xml, texts, wellFormed) => {
    const walk = await walkDocx(packParts([["customXml/item1.xml", xml]]));
    expect(walk.inventory.invalid).toEqual(wellFormed ? [] : ["customXml/item1.xml"]);
    expect(walk.items.map((item) => item.text)).toEqual(texts);
  });

  it("decodes attribute values outside ASCII", async () => {
    const walk = await walkDocx(wordDocument(p(picture({ title: "Jürgen Müller", descr: "Foto – Straße &amp; Haus" }))));
    expect(walk.items.map((item) => item.text)).toEqual(["Jürgen Müller — Foto – Straße & Haus"]);
  });

  it("turns malformed UTF-8 into U+FFFD", async () => {
    const bytes = new Uint8Array([...new TextEncoder().encode("<w:t>a"), 0xff, ...new TextEncoder().encode("b</w:t>")]);
    const walk = await walkDocx(packParts([["word/document.xml", bytes]]));
    expect(walk.items.map((item) => item.text)).toEqual(["a\uFFFDb"]);
  });

  it("gives items the part's kind unless their content has one, and drops blank ones", async () => {
    const walk = await walkDocx(
      wordDocument(p(r("Body"), r("   "), `<w:ins w:author="Ben">${r("added")}</w:ins>`), [
        ["word/header1.xml", headerXml(p(`<w:ins w:author="Cy">${r("hdr-ins")}</w:ins>`, r("hdr")))],
        ["word/glossary/document.xml", documentXml(p(r("Building block")))],
        ["docProps/core.xml", "<cp:coreProperties>\n  <dc:creator>Priya</dc:creator>\n</cp:coreProperties>"],
        ...CUSTOM_XML_PARTS,
      ]),
    );
    expect(walk.items.map(({ part, kind, text, author }) => [part, kind, text, author])).toEqual([
      ["word/document.xml", "body", "Body", undefined],
      ["word/document.xml", "inserted", "added", "Ben"],
      ["word/header1.xml", "inserted", "hdr-ins", "Cy"],
      ["word/header1.xml", "header", "hdr", undefined],
      ["word/glossary/document.xml", "glossary", "Building block", undefined],
      ["docProps/core.xml", "properties", "Priya", undefined],
      ["customXml/item1.xml", "customXml", "Margaret Okafor", undefined],
      ["customXml/item1.xml", "customXml", "0612345678", undefined],
    ]);
    expect(walk.complete).toBe(true);
  });

  it("carries a dropped blank run into the next item so the words stay apart", async () => {
    const walk = await walkDocx(wordDocument(p(r("Ann"), r(" "), r("Lee"), `<w:del>${r(" ")}</w:del>`, r("x"))));
    // "Lee" and "x" meet with nothing between them in the document text, so they are one item.
    expect(walk.items.map((item) => [item.sep, item.text])).toEqual([["", "Ann"], [" ", "Leex"]]);
    expect(docxBodyText(walk.items)).toBe("Ann Lee" + "x");
  });

  // Which neighbouring pieces become one item: only plain body text with nothing between them that a
  // reader of the items could tell apart (a kind, an author, a hidden run, layout, a part's items).
  const JOIN_CASES: [label: string, body: string, items: [kind: string, text: string, hidden?: true][]][] = [
    ["runs of one paragraph", p(r("Mar"), r("gar"), r("et")), [["body", "Margaret"]]],
    ["bare text elements with no run", "<w:t>Mar</w:t><w:t>garet</w:t>", [["body", "Margaret"]]],
    ["pieces either side of a tab", p(r("Ann"), "<w:r><w:tab/></w:r>", r("Lee")), [["body", "Ann"], ["body", "Lee"]]],
    ["paragraphs", p(r("Ann")) + p(r("Lee")), [["body", "Ann"], ["body", "Lee"]]],
    ["a hidden run", p(r("Ann"), r("Lee", "<w:vanish/>"), r("x")), [["body", "Ann"], ["body", "Lee", true], ["body", "x"]]],
    [
      "a run hidden by properties after its text",
      p(r("Ann"), `<w:r><w:t>Lee</w:t><w:rPr><w:vanish/></w:rPr></w:r>`, r("x")),
      [["body", "Ann"], ["body", "Lee", true], ["body", "x"]],
    ],
    [
      "an insertion",
      p(r("Ann"), `<w:ins w:author="B">${r("Lee")}</w:ins>`, r("x")),
      [["body", "Ann"], ["inserted", "Lee"], ["body", "x"]],
    ],
    ["a picture's alt text", p(r("Ann"), picture({ descr: "Lee" }), r("x")), [["body", "Ann"], ["alt-text", "Lee"], ["body", "x"]]],
  ];
  it.each(JOIN_CASES)("joins only plain neighbouring pieces: %s", async (_label, body, expected) => {
    const walk = await walkDocx(wordDocument(body));
    const main = walk.items.filter((item) => item.part === "word/document.xml");
    expect(main.map((item) => (item.hidden ? [item.kind, item.text, item.hidden] : [item.kind, item.text]))).toEqual(expected);
  });

  it("keeps the items of other parts one per piece", async () => {
    const walk = await walkDocx(wordDocument(p(r("x")), [["word/header1.xml", headerXml(p(r("Ann"), r("Lee")))]]));
    expect(walk.items.filter((item) => item.part === "word/header1.xml").map((item) => item.text)).toEqual(["Ann", "Lee"]);
  });

  it("reads comments with the comment walk", async () => {
    const comments = commentsXml(`<w:comment w:id="0">${p(r("Mar"), r("garet"))}</w:comment><w:comment w:id="1" w:author="B"><w:p/></w:comment>`);
    const walk = await walkDocx(wordDocument(p(r("x")), [["word/comments.xml", comments]]));
    expect(walk.items.filter((item) => item.part === "word/comments.xml")).toEqual([
      { part: "word/comments.xml", kind: "comment", author: "unknown", text: "Margaret" },
    ]);
  });

  it("reads a part of some 200,000 text pieces without running out of stack", async () => {
    const pieces = 200_000;
    const walk = await walkDocx(wordDocument(p(r("ab").repeat(pieces))));
    // The pieces meet with nothing between them: one item holds them all.
    expect(walk.items).toHaveLength(1);
    expect(docxBodyText(walk.items)).toBe("ab".repeat(pieces));
  });

  it("keeps some 200,000 separate items without running out of stack", async () => {
    // Header pieces stay one item each, so the walk really holds a list this long.
    const pieces = 200_000;
    const walk = await walkDocx(wordDocument(p(r("x")), [["word/header1.xml", headerXml(p(r("ab").repeat(pieces)))]]));
    const header = walk.items.filter((item) => item.part === "word/header1.xml");
    expect(header).toHaveLength(pieces);
    expect(header.every((item) => item.text === "ab")).toBe(true);
  });

  it("never reads parts outside the table, whatever their method or damage", async () => {
    const walk = await walkDocx(
      buildZip([
        { name: "word/document.xml", data: documentXml(p(r("ok"))) },
        { name: "word/media/image1.emf", method: 14, payload: new Uint8Array([1, 2, 3]) },
        { name: "word/diagrams/data1.xml", method: 8, payload: new Uint8Array([0xff, 0xff]) },
      ]),
    );
    expect(walk.items.map((item) => item.text)).toEqual(["ok"]);
  });
});

describe("walkDocx: failures", () => {
  it.each<[string, Uint8Array, RegExp | string]>([
    ["not a container", new TextEncoder().encode("PK plain text"), "not a zip (no end-of-central-directory)"],
    ["a damaged directory", zipCases.badCentralSignature(), "bad central directory"],
    ["a table part with an unsupported method", buildZip([{ name: "word/document.xml", method: 12, payload: new Uint8Array(4) }]), "unsupported zip method 12 for word/document.xml"],
    ["a corrupt deflate stream in a table part", buildZip([{ name: "docProps/core.xml", method: 8, payload: new Uint8Array([0xff, 0xff, 0xff]) }]), "invalid block type"],
    ["a part that passes the check but nests too deep", packParts([["word/document.xml", "<a>".repeat(120) + "</a>".repeat(120)]]), /nested/i],
  ])("rejects %s", async (_, bytes, message) => {
    await expect(walkDocx(bytes)).rejects.toThrow(message);
  });

  it("refuses a zip bomb in the main part", async () => {
    await expect(walkDocx(zipCases.bomb(3), { inflateLimit: 1024 * 1024 })).rejects.toThrow(
      "zip entry word/document.xml is larger than 1 MiB when inflated — refusing to read it",
    );
  });

  it("reads a main part written with a data descriptor", async () => {
    const walk = await walkDocx(zipCases.dataDescriptor());
    expect(walk.items.map((item) => item.text)).toEqual([]);
    expect(walk.inventory.scanned).toEqual(["word/document.xml"]);
  });
});

describe("walkDocx on a document written by a word processor library", () => {
  it("finds body, changes, hidden text, comments, alt text, header, footer and properties", async () => {
    const walk = await walkDocx(await forensicLetter());
    const seen = walk.items.map(({ part, kind, text, author, hidden }) => ({ part, kind, text, ...(author ? { author } : {}), ...(hidden ? { hidden } : {}) }));
    expect(seen).toEqual(
      expect.arrayContaining([
        { part: "word/document.xml", kind: "deleted", text: "4,000", author: "Ann Lee" },
        { part: "word/document.xml", kind: "inserted", text: "5,000", author: "Ben Cho" },
        { part: "word/document.xml", kind: "body", text: " Call 0612345678.", hidden: true },
        { part: "word/document.xml", kind: "alt-text", text: "Signature — Signature of Priya Raman" },
        { part: "word/header1.xml", kind: "header", text: "Harwood & Lane LLP — Confidential" },
        { part: "word/footer1.xml", kind: "inserted", text: "HL-2291", author: "Footer Editor" },
        { part: "docProps/core.xml", kind: "properties", text: "Priya Raman" },
        { part: "docProps/core.xml", kind: "properties", text: "Draft for Margaret Okafor" },
        { part: "word/comments.xml", kind: "comment", text: "Check with Margaret", author: "Tom Becker" },
        { part: "word/comments.xml", kind: "comment", text: "Nobody signed this", author: "unknown" },
      ]),
    );
    expect(walk.inventory.binaryFlagged).toEqual(["word/media/image1.png"]);
    expect(walk.warnings).toEqual(["Embedded binary present, not scanned: word/media/image1.png"]);
    expect(walk.complete).toBe(true);
  });

  it("keeps words whole and paragraphs apart in the body text", async () => {
    const walk = await walkDocx(await forensicLetter());
    expect(docxBodyText(walk.items)).toBe(
      // The paragraph holding only the picture leaves an empty line.
      "Dear Ms Okafor,\nThe fee is 5,000 dollars. Call 0612345678.\nSigned\n\nName\nAnn Lee\nHL-2291",
    );
  });

  it("lists modern comment parts and custom XML, and is incomplete for the former", async () => {
    const walk = await walkDocx(await repack(await forensicLetter(), { add: [...MODERN_COMMENT_PARTS, ...CUSTOM_XML_PARTS] }));
    expect(walk.inventory.unrecognized).toEqual(["word/commentsExtended.xml", "word/commentsIds.xml", "word/people.xml"]);
    expect(walk.warnings.slice(-3)).toEqual([
      "Unrecognized part not scanned: word/commentsExtended.xml",
      "Unrecognized part not scanned: word/commentsIds.xml",
      "Unrecognized part not scanned: word/people.xml",
    ]);
    expect(walk.inventory.scanned).toContain("customXml/item1.xml");
    expect(walk.inventory.structural).toContain("customXml/itemProps1.xml");
    expect(walk.items.filter((item) => item.kind === "customXml").map((item) => item.text)).toEqual(["Margaret Okafor", "0612345678"]);
    expect(walk.complete).toBe(false);
  });

  it("lists every part of the container in exactly one list, folders aside", async () => {
    const bytes = await repack(await forensicLetter(), { add: [["word/", ""] as PartEntry, ...MODERN_COMMENT_PARTS] });
    const walk = await walkDocx(bytes);
    const listed = Object.values(walk.inventory).flat();
    expect(new Set(listed).size).toBe(listed.length);
    expect(listed.length).toBe(openZip(bytes).names.length - 1);
    expect(listed).not.toContain("word/");
  });
});

describe("walkDocx on the hand-built documents", () => {
  it("gives nested deletions the deletion's author, else the insertion's", async () => {
    const walk = await walkDocx(docxCases.nestedChanges());
    expect(walk.items.map(({ kind, text, author }) => [kind, text, author])).toEqual([
      ["inserted", "kept ", "Ben Cho"],
      ["deleted", "cut by Ann", "Ann Lee"],
      ["deleted", "cut unnamed", "Ben Cho"],
    ]);
    expect(docxBodyText(walk.items)).toBe("kept ");
  });

  it("flags hidden runs by every w:val form", async () => {
    const walk = await walkDocx(docxCases.hiddenRuns());
    expect(walk.items.map((item) => [item.text, item.hidden === true])).toEqual(
      VANISH_FORMS.map(([val, hides]) => [`vanish-${val ?? "none"}`, hides]),
    );
    expect(walk.items.every((item) => item.kind === "body")).toBe(true);
  });

  it("refuses a malformed main part and still reads the header", async () => {
    const walk = await walkDocx(docxCases.malformedMain());
    expect(walk.inventory.invalid).toEqual(["word/document.xml"]);
    expect(walk.warnings[0]).toBe("Malformed XML — part refused, not read: word/document.xml");
    expect(walk.items.map((item) => item.text)).toEqual(["Harwood & Lane"]);
  });

  it("reads a picture-only document as complete, with its alt text and no body text", async () => {
    const walk = await walkDocx(docxCases.pictureOnly(tinyPng()));
    expect(walk.items.map(({ kind, text }) => [kind, text])).toEqual([
      ["alt-text", "Portrait — Photo of Margaret Okafor"],
      ["alt-text", "Photo of Margaret Okafor"],
    ]);
    expect(walk.complete).toBe(true);
    expect(walk.warnings).toEqual(["Embedded binary present, not scanned: word/media/image1.png"]);
    expect(docxBodyText(walk.items)).toBe("");
  });

  it("reads a text box once, on lines of its own, in the body and in a header", async () => {
    const box = textBox(p(r("Kirill Batuzov, witness")));
    const walk = await walkDocx(wordDocument(p(r("Prepared for Julian Seward"), box), [["word/header1.xml", headerXml(p(r("Draft"), box))]]));
    expect(docxBodyText(walk.items)).toBe("Prepared for Julian Seward\nKirill Batuzov, witness");
    expect(walk.items.filter((item) => item.part === "word/header1.xml").map((item) => item.text)).toEqual(["Draft", "Kirill Batuzov, witness"]);
  });

  it("reads the hyphens, symbols and tabs Word keeps as elements of their own", async () => {
    const walk = await walkDocx(
      wordDocument(
        p(r("Mr"), "<w:r><w:ptab/></w:r>", r("Armour"), "<w:r><w:noBreakHyphen/></w:r>", r("Brown, Ren"), '<w:r><w:sym w:font="Calibri" w:char="00E9"/></w:r>', r("e")),
      ),
    );
    expect(docxBodyText(walk.items)).toBe("Mr\tArmour-Brown, Renée");
  });

  it("reads a document of equations as text", async () => {
    const walk = await walkDocx(wordDocument(equation("Kowalczyk", "=", "x") + equation("y", "+", "1")));
    expect(docxBodyText(walk.items)).toBe("Kowalczyk=x\ny+1");
    expect(walk.warnings).toEqual([]);
  });

  it("warns about symbol-font glyphs it could not read, per part, without calling the walk incomplete", async () => {
    const tick = '<w:r><w:sym w:font="Wingdings" w:char="F0FC"/></w:r>';
    const walk = await walkDocx(wordDocument(p(r("Agreed"), tick, tick), [["word/footer1.xml", headerXml(p(tick))]]));
    expect(walk.warnings).toEqual([
      "2 symbol-font character(s) not read as text: word/document.xml",
      "1 symbol-font character(s) not read as text: word/footer1.xml",
    ]);
    expect(walk.complete).toBe(true);
  });
});
