// Regression: composing (NFC) leaves the Latin ligatures "ﬁ" "ﬂ" "ﬀ" "ﬃ" "ﬄ" "ﬅ" "ﬆ" as they are, so
// "Griﬃths" in a document (a PDF's text layer, or text copied from one) never matched a row or a
// protected term "Griffiths", and the name was left readable.
import { Document, Packer, Paragraph } from "docx";
import { describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import { makePdf, ops } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { applyProtectedTerms, addByHand } from "../strip/table";
import { findFragments, findSurvivors, renderRedacted } from "../strip/text";
import { walkPdf } from "./pdf/walkPdf";
import { type IntakeFile, readDocument } from "./readDocument";

const LIGATED = "Letter to Gri\uFB03ths of Sta\uFB00ord, O\uFB04ey, Ru\uFB06 & A\uFB05on, Fi\uFB01eld and Ra\uFB02es.";
const SPELT = "Letter to Griffiths of Stafford, Offley, Rust & Aston, Fifield and Rafles.";

const asFile = (name: string, bytes: Uint8Array): IntakeFile => ({
  name,
  size: bytes.length,
  arrayBuffer: async () => bytes.slice().buffer,
});

// The fixture font draws the ligatures U+FB00 to U+FB06 from the codes 1 to 7, as a font with
// ligature glyphs and a text mapping for them does.
const asLigatureCodes = (text: string) => text.replace(/[\uFB00-\uFB06]/g, (lig) => String.fromCharCode(lig.charCodeAt(0) - 0xfb00 + 1));

const files: Array<[string, () => Promise<IntakeFile>]> = [
  ["a text file", async () => asFile("letter.txt", new TextEncoder().encode(LIGATED))],
  [
    "a Word document",
    async () => asFile("letter.docx", new Uint8Array(await Packer.toBuffer(new Document({ sections: [{ children: [new Paragraph(LIGATED)] }] })))),
  ],
  ["a PDF drawn with ligature glyphs", async () => asFile("letter.pdf", await makePdf({ pages: [ops.text([{ text: asLigatureCodes(LIGATED), y: 700, font: "F4" }])] }))],
];

const read = async (make: () => Promise<IntakeFile>) =>
  readDocument(await make(), { locale: "en", walkPdf: (bytes) => walkPdf(bytes, nodePdfSetup()) });

describe("ligatures are read as their letters", () => {
  it.each(files)("%s", async (_label, make) => {
    const record = await read(make);
    expect(record.state).toBe("ready");
    expect(record.text?.trim()).toBe(SPELT);
  });

  it.each(files)("%s: rows and protected terms typed plainly or pasted with ligatures hide the names", async (_label, make) => {
    const text = (await read(make)).text ?? "";
    for (const [term, name] of [
      ["Aston", "Gri\uFB03ths"],
      ["A\uFB05on", "Griffiths"],
    ]) {
      const rows = applyProtectedTerms(text, [], [term, "Rust"]);
      const added = addByHand(rows, text, name, "person");
      expect(added.outcome.kind).toBe("added");
      const red = renderRedacted(text, added.rows);
      expect(red).toBe("Letter to [Person1] of Stafford, Offley, [Protected2] & [Protected1], Fifield and Rafles.");
      expect(findSurvivors(red, added.rows)).toEqual([]);
      expect(findFragments(red, added.rows)).toEqual([]);
    }
  });
});

describe("the checks read a ligature as its letters", () => {
  it.each([
    ["a row spelt out, the text with a ligature", "Sent by Gri\uFB03ths.", "Griffiths"],
    ["a row with a ligature, the text spelt out", "Sent by Griffiths.", "Gri\uFB03ths"],
  ])("%s: the name is a survivor", (_name, redacted, row) => {
    const rows = [{ text: row, tag: "[Person1]" }];
    expect(findSurvivors(redacted, rows)).toEqual(rows);
  });

  it("a row written with a ligature masks the name spelt out", () => {
    const rows = [{ text: "O\uFB04ey", tag: "[Person1]" }];
    expect(renderRedacted("Offley signed.", rows)).toBe("[Person1] signed.");
  });
});
