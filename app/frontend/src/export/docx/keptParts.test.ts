import { describe, expect, it } from "vitest";
import type { DocxItem } from "../../intake/walkTypes";
import { keptParts, keptPartsText, wherePlaced } from "./keptParts";

const item = (part: string, kind: DocxItem["kind"], text: string, extra: Partial<DocxItem> = {}): DocxItem => ({ part, kind, text, ...extra });

describe("the kept parts beyond a Word document's body", () => {
  const items: DocxItem[] = [
    item("word/document.xml", "body", "Dear Ms Okafor"),
    item("word/header1.xml", "header", "Harwood "),
    item("word/header1.xml", "header", "secret", { hidden: true, sep: "" }),
    item("word/header1.xml", "header", "& Lane", { sep: "" }),
    item("word/header1.xml", "header", "Private", { sep: "\n" }),
    item("word/comments.xml", "comment", "Ask Quentin"),
    item("word/footnotes.xml", "footnote", "Called Tomasz"),
    item("word/footnotes.xml", "footnote", "on Tuesday"),
    item("word/footer1.xml", "footer", "Okafor"),
  ];

  it("join each part as the body is joined, one part after another, hidden runs and other kinds left out", () => {
    expect(keptParts(items).map((p) => [p.part, p.kind, p.text])).toEqual([
      ["word/header1.xml", "header", "Harwood & Lane\nPrivate"],
      ["word/footnotes.xml", "footnote", "Called Tomasz on Tuesday"],
      ["word/footer1.xml", "footer", "Okafor"],
    ]);
    expect(keptPartsText(items)).toBe("Harwood & Lane\nPrivate\n\nCalled Tomasz on Tuesday\n\nOkafor");
    expect(keptPartsText(items.filter((i) => i.kind === "body"))).toBe("");
  });

  it.each([
    ["Harwood & Lane", "in a header"],
    ["Tomasz", "in a footnote"],
    ["Okafor", "also in a footer"],
    ["Private", "in a header"],
    ["Quentin", undefined],
    ["Dear", undefined],
    ["secret", undefined],
  ])("%s stands %s", (span, where) => {
    expect(wherePlaced(span, "Dear Ms Okafor", keptParts(items))).toBe(where);
  });

  it("names every place a row stands in", () => {
    const both = [...items, item("word/endnotes.xml", "endnote", "Tomasz again")];
    expect(wherePlaced("Tomasz", "", keptParts(both))).toBe("in a footnote and an endnote");
  });
});
