import { describe, expect, it } from "vitest";
import { countPhrase, listPhrase } from "./phrases";
import { describeScope } from "./scope";

describe("count and list phrases", () => {
  it.each([
    [0, "0 parts"],
    [1, "1 part"],
    [2, "2 parts"],
  ])("%i", (n, phrase) => expect(countPhrase(n, "part", "parts")).toBe(phrase));

  it.each([
    [["a"], "a"],
    [["a", "b"], "a and b"],
    [["a", "b", "c"], "a, b and c"],
    [["a", "b", "c", "d"], "a, b, c and d"],
  ])("%j", (labels, phrase) => expect(listPhrase(labels)).toBe(phrase));
});

describe("describeScope", () => {
  it("plain text: no channels, no headline, the text-only line with the name", () => {
    expect(describeScope("text", "notes.txt")).toEqual({
      channels: [],
      unread: [],
      headline: "",
      receiptLine:
        "scope: TEXT ONLY — the whole file was read as text; this export is that text with the listed spans masked, written out as a new file. Nothing of notes.txt itself is carried over.",
    });
  });

  it("Word with comments, a tracked deletion and two flagged pictures", () => {
    const scope = describeScope("docx", "Lease.docx", {
      itemKinds: ["body", "comment", "deleted", "comment", "inserted"],
      unreadParts: 2,
    });
    expect(scope.channels).toEqual(["comments", "tracked deletions"]);
    expect(scope.unread).toEqual(["2 parts (embedded objects, media, macros, or parts that could not be read)"]);
    expect(scope.headline).toBe(
      "This export is text only — the document's body text, written out as a new file, so nothing from the original container can be hiding inside it. Read out of it but NOT in this export: comments and tracked deletions — none of that went through the entity table. Present in the file but not extracted: 2 parts (embedded objects, media, macros, or parts that could not be read). The original Lease.docx on your disk is untouched and still carries every bit of it. Send this redacted text — never the original file.",
    );
    expect(scope.receiptLine).toBe(
      "scope: TEXT ONLY — a newly written plain-text file holding the body text; no part of Lease.docx is carried over. Read out of it but NOT in this export: comments and tracked deletions — none of that went through the entity table. Present in the file but not extracted: 2 parts (embedded objects, media, macros, or parts that could not be read). The original Lease.docx on disk is unchanged and still contains everything.",
    );
  });

  it.each([
    ["nothing detected beyond the body", ["header", "comment"], [], "comments and headers — none of that went through the entity table."],
    ["the header detected, the comment not", ["header", "comment"], ["header", "footer"], "comments and headers — headers went through the entity table with the body, and the Word copy keeps them, masked with its rows; comments did not."],
    ["every channel detected", ["header", "footnote"], ["header", "footer", "footnote", "endnote"], "headers and footnotes — all of it went through the entity table with the body, and the Word copy keeps it, masked with its rows."],
  ])("Word, %s: the parts stay listed as out of the text export, and say whether they missed the table", (_case, itemKinds, detectedKinds, sentence) => {
    const scope = describeScope("docx", "Memo.docx", { itemKinds: ["body", ...itemKinds], detectedKinds });
    expect(scope.channels).toEqual(itemKinds.includes("comment") ? ["comments", "headers"] : ["headers", "footnotes"]);
    expect(scope.receiptLine).toContain(` Read out of it but NOT in this export: ${sentence} `);
    expect(scope.headline).toContain(` Read out of it but NOT in this export: ${sentence} `);
  });

  it("lists Word channels in their fixed order whatever the walk order", () => {
    const kinds = ["glossary", "customXml", "properties", "alt-text", "endnote", "footnote", "footer", "header", "deleted", "comment"];
    expect(describeScope("docx", "a.docx", { itemKinds: kinds }).channels).toEqual([
      "comments",
      "tracked deletions",
      "headers",
      "footers",
      "footnotes",
      "endnotes",
      "image alt-text",
      "document properties",
      "custom XML data",
      "glossary entries",
    ]);
  });

  it("hidden and inserted text are no channels; a clean Word file has neither clause", () => {
    const scope = describeScope("docx", "", { itemKinds: ["body", "inserted"], unreadParts: 0 });
    expect(scope.channels).toEqual([]);
    expect(scope.receiptLine).toBe(
      "scope: TEXT ONLY — a newly written plain-text file holding the body text; no part of the original file is carried over. The original the original file on disk is unchanged and still contains everything.",
    );
  });

  it.each([
    [{ metaFields: 1, annotationValues: 0, attachments: 0, refusedPages: 0 }, ["1 metadata field"], []],
    [
      { metaFields: 3, annotationValues: 2, attachments: 1, refusedPages: 2 },
      ["3 metadata fields", "2 annotations or form values"],
      ["1 embedded attachment", "2 pages with no usable text layer (scanned image or broken fonts)"],
    ],
    [{ annotationValues: 1, refusedPages: 1 }, ["1 annotation or form value"], ["1 page with no usable text layer (scanned image or broken fonts)"]],
  ])("PDF counts %j", (counts, channels, unread) => {
    const scope = describeScope("pdf", "scan.pdf", counts);
    expect(scope.channels).toEqual(channels);
    expect(scope.unread).toEqual(unread);
    expect(scope.headline.startsWith("This export is text only — the document's page text,")).toBe(true);
  });
});
