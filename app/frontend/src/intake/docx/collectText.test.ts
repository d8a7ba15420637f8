import { describe, expect, it } from "vitest";
import { walkXmlPart } from "../../../../../tests/fixtures/docx/walkXmlPart";
import { documentXml, equation, p, picture, r, textBox } from "../../../../../tests/fixtures/docx/wordParts";
import { collectPartItems, collectText } from "./collectText";

const utf8 = (text: string) => new TextEncoder().encode(text);
/** Layout and text of the items the document walk keeps of a body (blank items left out). */
const walkDocxBody = (body: string) =>
  collectPartItems(documentXml(body), false, { part: "word/document.xml", kind: "body" }).items.map((item) => [item.sep, item.text]);
/** Items of a body, layout left out, blank items dropped as the walk drops them. */
const itemsOf = (body: string) =>
  walkXmlPart(utf8(documentXml(body)), false)
    .filter((item) => /\S/.test(item.text))
    .map(({ sep: _sep, ...item }) => item);

describe("collectText: what is captured", () => {
  it.each([
    ["text inside w:t", p(r("Hello")), [{ text: "Hello" }]],
    ["deleted text inside w:delText", `<w:del w:author="Ann"><w:r><w:delText>gone</w:delText></w:r></w:del>`, [{ kind: "deleted", author: "Ann", text: "gone" }]],
    ["field instructions are not text", p(`<w:r><w:instrText> HYPERLINK "mailto:ann@example.com" </w:instrText></w:r>`, r("mail")), [{ text: "mail" }]],
    ["text outside a text element is not captured", `<w:p>stray<w:r>loose<w:t>kept</w:t></w:r></w:p>`, [{ text: "kept" }]],
    ["attributes other than alt text are not captured", p(`<w:r w:rsidR="Ann Lee"><w:t>x</w:t></w:r>`), [{ text: "x" }]],
    ["DrawingML and property text elements capture", `<a:p><a:r><a:t>shape</a:t></a:r></a:p><vt:lpwstr>wide</vt:lpwstr><vt:lpstr>narrow</vt:lpstr>`, [{ text: "shape" }, { text: "wide" }, { text: "narrow" }]],
    ["a run that reads as a number stays as written", p(r("0612345678"), r("+44"), r("0x1F"), r("1e5"), r("1.50")), [{ text: "0612345678" }, { text: "+44" }, { text: "0x1F" }, { text: "1e5" }, { text: "1.50" }]],
    ["references are decoded", p(r("Lane &amp; Co &#233;&#x2014;&lt;b&gt; &quot;q&quot; &apos;")), [{ text: "Lane & Co é—<b> \"q\" '" }]],
    ["CDATA is text", p(`<w:r><w:t><![CDATA[A <raw> & B]]></w:t></w:r>`), [{ text: "A <raw> & B" }]],
  ])("%s", (_, body, expected) => {
    expect(itemsOf(body)).toEqual(expected);
  });

  it("keeps white-space-only text nodes and untrimmed text", () => {
    const items = walkXmlPart(utf8(documentXml(p(r("  padded  "), r(" "), r("\t")))), false);
    expect(items.map((item) => item.text)).toEqual(["  padded  ", " ", "\t"]);
  });
});

describe("collectText: tracked changes", () => {
  const del = (author: string | undefined, inner: string) => `<w:del${author === undefined ? "" : ` w:author="${author}"`}>${inner}</w:del>`;
  const ins = (author: string | undefined, inner: string) => `<w:ins${author === undefined ? "" : ` w:author="${author}"`}>${inner}</w:ins>`;
  const delRun = (text: string) => `<w:r><w:delText>${text}</w:delText></w:r>`;

  it.each([
    ["an insertion", ins("Ben", r("new")), [{ kind: "inserted", author: "Ben", text: "new" }]],
    ["a deletion inside an insertion takes the deletion's author", ins("Ben", del("Ann", delRun("x"))), [{ kind: "deleted", author: "Ann", text: "x" }]],
    ["a deletion that names no author inherits the insertion's", ins("Ben", del(undefined, delRun("x"))), [{ kind: "deleted", author: "Ben", text: "x" }]],
    ["an empty author counts as none", ins("Ben", del("", delRun("x"))), [{ kind: "deleted", author: "Ben", text: "x" }]],
    ["a change nobody named has no author", del(undefined, delRun("x")), [{ kind: "deleted", text: "x" }]],
    ["the change ends with its element", p(ins("Ben", r("in")), r("out")), [{ kind: "inserted", author: "Ben", text: "in" }, { text: "out" }]],
    ["other revision marks are ordinary elements", p(`<w:moveFrom w:author="Zed">${r("moved")}</w:moveFrom>`), [{ text: "moved" }]],
    ["a hidden run inside a deletion keeps both", del("Ann", `<w:r><w:rPr><w:vanish/></w:rPr><w:delText>h</w:delText></w:r>`), [{ kind: "deleted", author: "Ann", hidden: true, text: "h" }]],
  ])("%s", (_, body, expected) => {
    expect(itemsOf(body)).toEqual(expected);
  });
});

describe("hidden runs", () => {
  const hiddenFlag = (rPr: string) => itemsOf(p(`<w:r>${rPr}<w:t>x</w:t></w:r>`))[0].hidden === true;

  it.each([
    ["w:vanish without a value", "<w:rPr><w:vanish/></w:rPr>", true],
    ["w:val true", '<w:rPr><w:vanish w:val="true"/></w:rPr>', true],
    ["w:val 1", '<w:rPr><w:vanish w:val="1"/></w:rPr>', true],
    ["w:val on", '<w:rPr><w:vanish w:val="on"/></w:rPr>', true],
    ["w:val off (only exactly false or 0 turn it off)", '<w:rPr><w:vanish w:val="off"/></w:rPr>', true],
    ["w:val FALSE, not exactly false", '<w:rPr><w:vanish w:val="FALSE"/></w:rPr>', true],
    ["an empty w:val", '<w:rPr><w:vanish w:val=""/></w:rPr>', true],
    ["w:val false", '<w:rPr><w:vanish w:val="false"/></w:rPr>', false],
    ["w:val 0", '<w:rPr><w:vanish w:val="0"/></w:rPr>', false],
    ["one hiding w:vanish among others", '<w:rPr><w:vanish w:val="0"/><w:vanish/></w:rPr>', true],
    ["a second w:rPr that hides", '<w:rPr><w:b/></w:rPr><w:rPr><w:vanish/></w:rPr>', true],
    ["no w:vanish", "<w:rPr><w:b/></w:rPr>", false],
    ["w:vanish deeper than w:rPr's children", "<w:rPr><w:rPrChange><w:rPr><w:vanish/></w:rPr></w:rPrChange></w:rPr>", false],
    ["a prefix-less vanish", "<w:rPr><vanish/></w:rPr>", false],
  ])("%s → %s", (_, rPr, hidden) => {
    expect(hiddenFlag(rPr)).toBe(hidden);
  });

  it("sees properties that come after the run's text", () => {
    expect(itemsOf(p(`<w:r><w:t>x</w:t><w:rPr><w:vanish/></w:rPr></w:r>`))).toEqual([{ text: "x", hidden: true }]);
  });

  it("marks the run's text hidden and keeps its kind", () => {
    expect(itemsOf(p(r("seen"), r("unseen", "<w:vanish/>")))).toEqual([{ text: "seen" }, { text: "unseen", hidden: true }]);
  });

  it("does not see hiding on the paragraph mark", () => {
    expect(itemsOf(`<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr>${r("shown")}</w:p>`)).toEqual([{ text: "shown" }]);
  });
});

describe("collectText: alt text", () => {
  it.each([
    ["title and description, in that order", picture({ title: "Logo", descr: "Harwood crest" }), [{ kind: "alt-text", text: "Logo — Harwood crest" }]],
    ["description only", picture({ descr: "Signature" }), [{ kind: "alt-text", text: "Signature" }]],
    ["title only, empty description", picture({ title: "Photo", descr: "" }), [{ kind: "alt-text", text: "Photo" }]],
    ["both empty: nothing, and never the name", picture({ title: "", descr: "" }), []],
    ["frame and picture with the same description give two items", picture({ descr: "Ann" }, { descr: "Ann" }), [{ kind: "alt-text", text: "Ann" }, { kind: "alt-text", text: "Ann" }]],
    ["a:cNvPr counts too", `<a:cNvPr id="2" name="Shape" descr="Arrow to Bob"/>`, [{ kind: "alt-text", text: "Arrow to Bob" }]],
    ["no author or hidden flag inside a change or a hidden run", `<w:ins w:author="Ben"><w:r><w:rPr><w:vanish/></w:rPr><w:drawing><wp:docPr id="1" name="n" descr="Inside"/></w:drawing></w:r></w:ins>`, [{ kind: "alt-text", text: "Inside" }]],
    ["references in the attribute are decoded", picture({ descr: "A &amp; B &#169;" }), [{ kind: "alt-text", text: "A & B ©" }]],
  ])("%s", (_, body, expected) => {
    expect(itemsOf(body)).toEqual(expected);
  });

  it("comes before the element's own children", () => {
    const body = `<wp:docPr id="1" name="n" descr="first"><w:t>second</w:t></wp:docPr>`;
    expect(itemsOf(body).map((item) => item.text)).toEqual(["first", "second"]);
  });
});

describe("collectText: layout between items", () => {
  const layout = (body: string) => walkXmlPart(utf8(documentXml(body)), false).map((item) => [item.sep, item.text]);

  it.each([
    ["runs of one paragraph join with nothing", p(r("Mar"), r("garet")), [["", "Mar"], ["", "garet"]]],
    ["paragraphs break the line", p(r("One")) + p(r("Two")), [["", "One"], ["\n", "Two"]]],
    ["an empty paragraph adds a line", p(r("One")) + "<w:p/>" + p(r("Two")), [["", "One"], ["\n\n", "Two"]]],
    ["w:br and w:cr break the line", p(r("a"), "<w:r><w:br/></w:r>", r("b"), "<w:r><w:cr/></w:r>", r("c")), [["", "a"], ["\n", "b"], ["\n", "c"]]],
    ["a run's w:tab is a tab", p(r("Name:"), "<w:r><w:tab/></w:r>", r("Ann")), [["", "Name:"], ["\t", "Ann"]]],
    ["tab stops of the paragraph are no tab", `<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>${r("x")}</w:p>`, [["", "x"]]],
    [
      "table cells break the line once",
      `<w:tbl><w:tr><w:tc>${p(r("A1"))}</w:tc><w:tc>${p(r("B1"))}</w:tc></w:tr><w:tr><w:tc>${p(r("A2"))}</w:tc></w:tr></w:tbl>`,
      [["", "A1"], ["\n", "B1"], ["\n", "A2"]],
    ],
    ["layout before a deleted item stays on it", p(r("x")) + p(`<w:del><w:r><w:delText>y</w:delText></w:r></w:del>`, r("z")), [["", "x"], ["\n", "y"], ["", "z"]]],
    ["alt text takes the layout before it", p(r("x")) + p(picture({ descr: "pic" }), r("y")), [["", "x"], ["\n", "pic"], ["", "y"]]],
  ])("%s", (_, body, expected) => {
    expect(layout(body)).toEqual(expected);
  });

  // Layout that runs on for thousands of characters, as in a part of empty paragraphs and tabs, is
  // gathered in batches: every character must come through, and a table cell after it must still see
  // whether the line has ended.
  it("keeps layout of thousands of paragraphs, tabs and blank runs whole", () => {
    const blanks = `<w:p><w:r><w:tab/></w:r>${r(" ")}</w:p>`.repeat(2500);
    const body = "<w:p/>".repeat(3000) + p(r("a")) + blanks + `<w:tbl><w:tr><w:tc>${p(r("b"))}</w:tc></w:tr></w:tbl>` + "<w:p/>".repeat(1500) + p(r("c"));
    const items = walkDocxBody(body);
    expect(items).toEqual([
      ["\n".repeat(3000), "a"],
      ["\n" + "\t \n".repeat(2500), "b"],
      ["\n" + "\n".repeat(1500), "c"],
    ]);
  });
});

describe("collectText: characters stored as elements", () => {
  /** The body as intake joins it: each item after the layout before it. */
  const read = (body: string) => collectText(documentXml(body), false);
  const textOf = (body: string) => read(body).items.map((item, i) => (i === 0 ? "" : item.sep) + item.text).join("");
  const run = (inner: string) => `<w:r>${inner}</w:r>`;

  it.each([
    ["a non-breaking hyphen is a hyphen", p(r("Armour"), run("<w:noBreakHyphen/>"), r("Brown")), "Armour-Brown"],
    ["an optional hyphen leaves the word whole", p(r("Mar"), run("<w:softHyphen/>"), r("garet")), "Margaret"],
    ["a symbol of an ordinary font is its character", p(r("Ren"), run('<w:sym w:font="Calibri" w:char="00E9"/>'), r("e")), "Renée"],
    ["a positional tab is a tab", p(r("Name:"), run('<w:ptab w:relativeTo="margin" w:alignment="right" w:leader="none"/>'), r("Ann")), "Name:\tAnn"],
    ["equation text is read", equation("x", "=", "Kowalczyk"), "x=Kowalczyk"],
    ["equations in a paragraph's runs stay beside its text", p(r("Let "), "<m:oMath><m:r><m:t>n</m:t></m:r></m:oMath>", r(" be")), "Let n be"],
  ])("%s", (_name, body, expected) => {
    expect(textOf(body)).toBe(expected);
    expect(read(body).unreadSymbols).toBe(0);
  });

  it("counts a symbol font's glyph, which is no character, instead of reading it", () => {
    const body = p(r("Agreed "), run('<w:sym w:font="Wingdings" w:char="F0FC"/>'), run('<w:sym w:font="Symbol" w:char="F061"/>'));
    expect(read(body)).toEqual({ items: [{ text: "Agreed ", sep: "" }], unreadSymbols: 2 });
  });

  it("keeps the flags of the run around a hyphen", () => {
    const body = `<w:del w:author="Ann"><w:r><w:delText>Armour</w:delText><w:noBreakHyphen/><w:delText>Brown</w:delText></w:r></w:del>`;
    expect(itemsOf(body)).toEqual(["Armour", "-", "Brown"].map((text) => ({ kind: "deleted", author: "Ann", text })));
  });
});

describe("collectText: alternate content", () => {
  const textOf = (body: string) =>
    collectText(documentXml(body), false)
      .items.map((item, i) => (i === 0 ? "" : item.sep) + item.text)
      .join("");
  const alternate = (...branches: string[]) => `<w:r><mc:AlternateContent>${branches.join("")}</mc:AlternateContent></w:r>`;
  const choice = (requires: string, text: string) => `<mc:Choice Requires="${requires}">${r(text)}</mc:Choice>`;
  const fallback = (text: string) => `<mc:Fallback>${r(text)}</mc:Fallback>`;

  it.each([
    ["a text box is read once, its paragraphs apart from the anchoring one", p(r("Prepared for Julian Seward"), textBox(p(r("Kirill Batuzov, witness")))) + p(r("Signed")), "Prepared for Julian Seward\nKirill Batuzov, witness\nSigned"],
    ["a box of several paragraphs keeps them on their lines", p(textBox(p(r("Kirill Batuzov")) + p(r("witness")))), "Kirill Batuzov\nwitness"],
    ["a choice needing what we do not read gives way to the fallback", p(alternate(choice("am3d", "model"), fallback("picture of Ann"))), "picture of Ann"],
    ["a later understood choice wins over the fallback", p(alternate(choice("cx1", "chart"), choice("wps w14", "shape"), fallback("vml"))), "shape"],
    ["with no other branch, a choice we cannot vouch for is still read", p(r("Before "), alternate(choice("cx1", "Ann Lee")), r(" after")), "Before Ann Lee after"],
    ["a choice without Requires is not vouched for", p(alternate('<mc:Choice>' + r("odd") + "</mc:Choice>", fallback("plain"))), "plain"],
  ])("%s", (_name, body, expected) => {
    expect(textOf(body)).toBe(expected);
  });

  it("leaves no layout behind from a branch that was set aside", () => {
    const body = p(r("One")) + p(alternate(`<mc:Choice Requires="cx1"><w:p/><w:p/>${r("x")}</mc:Choice>`, fallback("Two")));
    expect(textOf(body)).toBe("One\nTwo");
  });
});
