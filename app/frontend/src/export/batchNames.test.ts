import { describe, expect, it } from "vitest";
import { renderRedacted } from "../strip/text";
import { batchNameRows, maskByBatch } from "./batchNames";
import type { ExportRecord } from "./exportRecord";

const record = (entities: ExportRecord["entities"]): ExportRecord => ({ id: "d", name: "d.txt", badge: "TXT", state: "ready", statusLabel: "", entities });

describe("batchNameRows", () => {
  it("takes the live rows of every document and the terms, tagged by kind alone, distinct ignoring case", () => {
    const rows = batchNameRows(
      [
        record([
          { key: "e1", text: "Mira Vos", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed", cls: "PERSON" },
          { key: "e2", text: "Okafor", tag: "[Person2]", cat: "person", prov: "one pass", occ: 1, status: "confirmed", dead: true },
        ]),
        record([{ key: "e1", text: "MIRA VOS", tag: "[Person4]", cat: "person", prov: "one pass", occ: 1, status: "confirmed" }]),
        record([{ key: "s1", text: "Gri\uFB03ths", tag: "[COMPANY-2]", cat: "org", prov: "one pass", occ: 1, status: "confirmed" }]),
        { ...record(undefined), state: "error" },
      ],
      ["Harwood & Lane", " "],
    );
    expect(rows).toEqual([
      { text: "Mira Vos", tag: "[Person]", cls: "PERSON" },
      { text: "Griffiths", tag: "[COMPANY]" },
      { text: "Harwood & Lane", tag: "[Protected]", cls: "PROTECTED" },
    ]);
  });
});

describe("maskByBatch", () => {
  const rows = [
    { text: "Mira Vos", tag: "[Person]" },
    { text: "Acme", tag: "[Company]" },
  ];

  // All names are masked in one pass over one text; each must come out as if masked alone.
  it.each([
    ["names masked one by one", ["Lease - Mira Vos.txt", "Acme invoice.pdf", "Notes.txt"]],
    ["a row does not run from one name into the next", ["Letter to Mira", "Vos notes"]],
    ["a digit run does not either", ["ref 12345", "6789012 scan"]],
    ["tags standing at the ends of two names stay two", ["Mira Vos", "Mira Vos"]],
    ["an e-mail address split over two names is none", ["mira.vos", "@example.org"]],
  ])("%s", (_name, names) => {
    expect(maskByBatch(names, rows)).toEqual(names.map((name) => renderRedacted(name, rows)));
  });

  it("masks the names", () => {
    expect(maskByBatch(["Lease - Mira Vos.txt", "Acme invoice.pdf"], rows)).toEqual(["Lease - [Person].txt", "[Company] invoice.pdf"]);
  });
});

describe("names in other forms", () => {
  // A file name is written by whoever saved the file: a curly apostrophe, an en dash, a no-break space.
  it("masks a term typed with plain characters wherever a file name writes it otherwise, and one form gives one row", () => {
    const rows = batchNameRows(
      [record([{ key: "e1", text: "Kierkegård−Holm", tag: "[Company1]", cat: "org", prov: "one pass", occ: 1, status: "confirmed", cls: "COMPANY" }])],
      ["l'Église", "Kierkegård-Holm", "Will"],
    );
    expect(rows.map((row) => row.text)).toEqual(["Kierkegård−Holm", "l'Église", "Will"]);
    expect(
      maskByBatch(["Lettre à l\u2019Église.docx", "Kierkegård\u2013Holm\u00A0invoice.pdf", "Will Harper - what we will do.txt"], rows),
    ).toEqual(["Lettre à [Protected].docx", "[Company]\u00A0invoice.pdf", "[Protected] Harper - what we will do.txt"]);
  });
});
