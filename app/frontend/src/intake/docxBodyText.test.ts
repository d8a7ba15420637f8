import { describe, expect, it } from "vitest";
import { docxBodyText, hiddenRanges, shareBodyText } from "./docxBodyText";
import type { DocxItem } from "./walkTypes";

const MAIN = "word/document.xml";
const item = (text: string, kind: DocxItem["kind"] = "body", extra: Partial<DocxItem> = {}): DocxItem => ({
  part: MAIN,
  kind,
  text,
  ...extra,
});

describe("docxBodyText", () => {
  it.each<[string, DocxItem[], string]>([
    ["nothing", [], ""],
    ["one item", [item("Hello")], "Hello"],
    ["body and inserted kept, others left out", [
      item("Dear"),
      item("old", "deleted", { author: "A" }),
      item("new", "inserted", { author: "B" }),
      item("Note", "comment", { author: "C" }),
      item("Photo", "alt-text"),
      item("Header", "header"),
    ], "Dear new"],
    ["inserted text of another part counts", [
      item("Body"),
      item("Added", "inserted", { part: "word/header1.xml", author: "A" }),
    ], "Body Added"],
    // A walker that records no layout: one space between items, whatever the run bounds.
    ["runs without layout gain a space", [item("Mar"), item("garet")], "Mar garet"],
    ["hidden body text counts", [item("seen"), item("unseen", "body", { hidden: true })], "seen unseen"],
  ])("%s", (_label, items, text) => {
    expect(docxBodyText(items)).toBe(text);
  });

  it.each<[string, DocxItem[], string]>([
    ["runs of one paragraph join whole", [item("Mar", "body", { sep: "" }), item("garet", "body", { sep: "" })], "Margaret"],
    ["paragraphs break lines", [item("One", "body", { sep: "" }), item("Two", "body", { sep: "\n" })], "One\nTwo"],
    ["a tab stays a tab", [item("Name:", "body", { sep: "" }), item("Ann", "body", { sep: "\t" })], "Name:\tAnn"],
    ["leading layout of the first item is dropped", [item("Start", "body", { sep: "\n\n" })], "Start"],
    ["layout of a left-out item carries over", [
      item("Before", "body", { sep: "" }),
      item("gone", "deleted", { sep: "\n" }),
      item("After", "body", { sep: "" }),
    ], "Before\nAfter"],
    ["deleted text inside a word leaves it whole", [
      item("Mar", "body", { sep: "" }),
      item("x", "deleted", { sep: "" }),
      item("garet", "inserted", { sep: "" }),
    ], "Margaret"],
    ["parts are separated by a line break", [
      item("Body", "body", { sep: "" }),
      item("Hdr", "inserted", { part: "word/header1.xml", sep: "" }),
    ], "Body\nHdr"],
    ["a part that opens with left-out text still breaks the line", [
      item("Body", "body", { sep: "" }),
      item("Foot", "footer", { part: "word/footer1.xml", sep: "" }),
      item("Ins", "inserted", { part: "word/footer1.xml", sep: "" }),
    ], "Body\nIns"],
  ])("with layout: %s", (_label, items, text) => {
    expect(docxBodyText(items)).toBe(text);
  });
});

describe("docxBodyText: a document of very many pieces", () => {
  // A text cut into pieces at random places, each piece one item, with the line breaks and tabs as
  // layout and deleted words left between them: the pieces must give the text back exactly, however
  // many there are and whether they are short (joined in batches) or long (joined at once).
  function cutIntoItems(text: string, longest: number, seed: number): DocxItem[] {
    let state = seed;
    const random = () => ((state = (Math.imul(state, 1103515245) + 12345) >>> 0) / 2 ** 32);
    const items: DocxItem[] = [];
    let sep = "";
    for (let at = 0; at < text.length; ) {
      if (text[at] === "\n" || text[at] === "\t") {
        sep += text[at];
        at += 1;
        continue;
      }
      let end = at + 1 + Math.floor(random() * longest);
      const stop = text.slice(at, end).search(/[\n\t]/);
      if (stop >= 0) end = at + stop;
      items.push(item(text.slice(at, end), "body", { sep }));
      if (random() < 0.05) items.push(item("struck", "deleted", { sep: "" }));
      sep = "";
      at = end;
    }
    return items;
  }

  const words = ["Harwood", "Lane", "LLP", "shall", "pay", "Margaret", "Okafor", "’", "é"];
  const text = Array.from({ length: 60_000 }, (_, i) => words[i % words.length] + (i % 17 === 0 ? "\n" : i % 29 === 0 ? "\t" : " ")).join("").trimEnd();

  it.each([
    ["pieces of a few letters", 4],
    ["pieces of dozens of letters", 60],
  ])("%s", (_, longest) => {
    const items = cutIntoItems(text, longest, 7);
    expect(items.length).toBeGreaterThan(longest < 10 ? 70_000 : 10_000);
    expect(docxBodyText(items)).toBe(text);
  });
});

describe("shareBodyText", () => {
  const items = () => [
    item("Harwood & Lane LLP of London", "body", { sep: "" }),
    item("struck out by the other side", "deleted", { sep: "" }),
    item(" shall pay Margaret Okafor", "inserted", { sep: "" }),
    item("Ann", "body", { sep: "\n" }),
    item("Confidential — not for circulation", "header", { part: "word/header1.xml", sep: "" }),
    item("within ten business days of notice", "body", { sep: "\t" }),
  ];

  it("leaves every item's text as it was when given the document text", () => {
    const shared = items();
    const text = docxBodyText(shared);
    shareBodyText(shared, text);
    expect(shared).toEqual(items());
  });

  it("never gives an item text other than its own when the text differs from the items'", () => {
    const shared = items();
    // The same length, a different word in the middle: no item may take the wrong letters.
    const text = docxBodyText(shared).replace("Margaret", "Marjorie");
    shareBodyText(shared, text);
    expect(shared).toEqual(items());
  });
});

describe("hiddenRanges", () => {
  const hidden = (text: string, sep = "") => item(text, "body", { hidden: true, sep });
  const plain = (text: string, sep = "") => item(text, "body", { sep });

  it.each<[string, DocxItem[], string[]]>([
    ["no hidden text, no passage", [plain("Dear"), plain(" Ann")], []],
    ["a hidden run inside a paragraph", [plain("Fee 5,000."), hidden(" Call 0612345678."), plain(" Signed")], [" Call 0612345678."]],
    ["runs of one hidden passage are one", [hidden("Call "), hidden("Ann Lee")], ["Call Ann Lee"]],
    ["hidden paragraphs in a row are one passage", [plain("Seen"), hidden("One", "\n"), hidden("Two", "\n"), plain("Seen", "\n")], ["One\nTwo"]],
    ["visible text between makes two", [hidden("One"), plain(" and "), hidden("Two")], ["One", "Two"]],
    ["hidden text of a deletion or comment is no passage", [plain("Body"), item("cut", "deleted", { hidden: true, author: "A" }), item("note", "comment", { hidden: true, author: "B" })], []],
    ["a hidden insertion is body text and a passage", [plain("Body "), item("added", "inserted", { hidden: true, author: "A", sep: "" })], ["added"]],
    ["without layout, the joining space stays outside", [plain("Seen"), hidden("unseen")], ["unseen"]],
  ])("%s", (_label, items, passages) => {
    const text = docxBodyText(items);
    expect(hiddenRanges(items).map(({ s, e }) => text.slice(s, e))).toEqual(passages);
  });
});
