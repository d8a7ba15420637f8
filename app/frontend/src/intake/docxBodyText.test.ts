import { describe, expect, it } from "vitest";
import { docxBodyText } from "./docxBodyText";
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
