import { describe, expect, it } from "vitest";
import { walkComments, walkXmlPart } from "../../../../../tests/fixtures/docx/walkXmlPart";
import { commentsXml, p, picture, r } from "../../../../../tests/fixtures/docx/wordParts";

const utf8 = (text: string) => new TextEncoder().encode(text);

describe("walkXmlPart with capture of everything", () => {
  it("takes every text node, white space between elements included, with no kind of its own", () => {
    const core = `<?xml version="1.0"?>\n<cp:coreProperties><dc:title>Deal</dc:title>\n  <dc:creator>Priya Raman</dc:creator><cp:revision>007</cp:revision></cp:coreProperties>`;
    expect(walkXmlPart(utf8(core), true).map((item) => item.text)).toEqual(["Deal", "\n  ", "Priya Raman", "007"]);
    expect(walkXmlPart(utf8(core), true).every((item) => item.kind === undefined)).toBe(true);
  });

  it("leaves XML comments out", () => {
    expect(walkXmlPart(utf8("<a><!-- Ann's note -->x</a>"), true).map((item) => item.text)).toEqual(["x"]);
  });

  it("fails on elements nested more than 100 deep", () => {
    const deep = "<a>".repeat(120) + "x" + "</a>".repeat(120);
    expect(() => walkXmlPart(utf8(deep), true)).toThrow();
  });
});

describe("walkComments", () => {
  const comment = (author: string | undefined, inner: string) =>
    `<w:comment w:id="1"${author === undefined ? "" : ` w:author="${author}"`}>${inner}</w:comment>`;

  it.each([
    ["an authored comment", comment("Tom Becker", p(r("Check"))), [{ kind: "comment", author: "Tom Becker", text: "Check" }]],
    ["a missing author", comment(undefined, p(r("x"))), [{ kind: "comment", author: "unknown", text: "x" }]],
    ["an empty author", comment("", p(r("x"))), [{ kind: "comment", author: "unknown", text: "x" }]],
    ["runs join with nothing between them", comment("A", p(r("Mar"), r("garet"))), [{ kind: "comment", author: "A", text: "Margaret" }]],
    [
      "deleted text and alt text are part of the comment",
      comment("A", p(r("See "), `<w:del><w:r><w:delText>old </w:delText></w:r></w:del>`, picture({ descr: "chart" }))),
      [{ kind: "comment", author: "A", text: "See old chart" }],
    ],
    ["paragraphs of a comment stay apart", comment("A", p(r("Call Jo")) + p(r("tomorrow"))), [{ kind: "comment", author: "A", text: "Call Jo\ntomorrow" }]],
    ["a comment without text", comment("A", "<w:p/>"), [{ kind: "comment", author: "A", text: "" }]],
    ["a comment inside a comment is not a second comment", comment("Outer", p(r("a")) + comment("Inner", p(r("b")))), [{ kind: "comment", author: "Outer", text: "a\nb" }]],
    ["comments found at any depth, in order", `<w:wrap>${comment("One", p(r("1")))}</w:wrap>${comment("Two", p(r("2")))}`, [
      { kind: "comment", author: "One", text: "1" },
      { kind: "comment", author: "Two", text: "2" },
    ]],
  ])("%s", (_, inner, expected) => {
    expect(walkComments(utf8(commentsXml(inner)))).toEqual(expected);
  });
});
