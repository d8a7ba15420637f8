// Regression: nothing was normalised, so a protected term typed "Renée" (composed) never marked the
// name stored decomposed, and a row "José Núñez" left the decomposed spelling readable.
import { Document, Packer, Paragraph } from "docx";
import { describe, expect, it } from "vitest";
import { applyProtectedTerms, addByHand } from "../strip/table";
import { findSurvivors, renderRedacted } from "../strip/text";
import { type IntakeFile, readDocument } from "./readDocument";

const DECOMPOSED = "Letter to Rene\u0301e Marchand and Jose\u0301 Nu\u0301n\u0303ez.";
const COMPOSED = DECOMPOSED.normalize("NFC");

const asFile = (name: string, bytes: Uint8Array): IntakeFile => ({
  name,
  size: bytes.length,
  arrayBuffer: async () => bytes.slice().buffer,
});

const files: Array<[string, () => Promise<IntakeFile>]> = [
  ["a text file", async () => asFile("letter.txt", new TextEncoder().encode(DECOMPOSED))],
  [
    "a Word document",
    async () => asFile("letter.docx", new Uint8Array(await Packer.toBuffer(new Document({ sections: [{ children: [new Paragraph(DECOMPOSED)] }] })))),
  ],
];

describe("document text in one Unicode form", () => {
  it.each(files)("%s stored decomposed is read composed", async (_label, make) => {
    expect(COMPOSED).not.toBe(DECOMPOSED);
    const record = await readDocument(await make(), { locale: "en" });
    expect(record.state).toBe("ready");
    expect(record.text?.trim()).toBe(COMPOSED);
  });

  it("a protected term and a row typed in either form hide the name, and the checks agree", async () => {
    const record = await readDocument(await files[0][1](), { locale: "en" });
    const text = record.text ?? "";
    for (const typed of ["Renée Marchand", "Rene\u0301e Marchand"]) {
      const rows = applyProtectedTerms(text, [], [typed]);
      expect(rows).toHaveLength(1);
      const added = addByHand(rows, text, "Jose\u0301 Nu\u0301n\u0303ez", "person");
      expect(added.outcome.kind).toBe("added");
      const red = renderRedacted(text, added.rows);
      expect(red).toBe("Letter to [Protected1] and [Person1].");
      expect(findSurvivors(red, added.rows)).toEqual([]);
    }
  });

  it("the checks see a name left in the other form as a survivor", () => {
    // A text that bypassed intake: masking still finds both forms, and the check reads either.
    const rows = [{ text: "José Núñez", tag: "[Person1]" }];
    expect(renderRedacted(DECOMPOSED, rows)).toBe("Letter to Rene\u0301e Marchand and [Person1].");
    expect(findSurvivors(DECOMPOSED, rows)).toEqual(rows);
    expect(findSurvivors(COMPOSED, [{ text: "Jose\u0301 Nu\u0301n\u0303ez", tag: "[Person1]" }])).toHaveLength(1);
  });
});

describe("hidden passages of a Word document in one Unicode form", () => {
  it("lie where the composed text holds them, after decomposed names and ligatures before them", async () => {
    const { TextRun } = await import("docx");
    const hiddenText = "Call Jose\u0301 on 0612 345 678.";
    const doc = new Document({
      sections: [{ children: [new Paragraph({ children: [new TextRun(`${DECOMPOSED} The o\uFB03ce `), new TextRun({ text: hiddenText, vanish: true }), new TextRun(" Signed.")] })] }],
    });
    const record = await readDocument(asFile("letter.docx", new Uint8Array(await Packer.toBuffer(doc))), { locale: "en" });
    expect(record.statusLabel).toBe("Read — holds hidden text");
    const [passage, ...more] = record.hiddenPassages ?? [];
    expect(more).toEqual([]);
    expect(record.text?.slice(passage.s, passage.e)).toBe(hiddenText.normalize("NFC"));
  });
});
