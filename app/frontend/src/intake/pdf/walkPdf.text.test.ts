// What the walker reads from pages whose words arrive as separate pieces: columns, tables, accents.
import { beforeAll, describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { columnsPage, creditsColumns, invoiceColumns, makePdf } from "../../../../../tests/fixtures/pdf/pdfFixtures";
import { wordAgreement } from "../../../../../tests/fixtures/pdf/wordRecall";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

async function pageText(content: string): Promise<string> {
  const walk = await walkPdf(await makePdf({ pages: [content] }));
  return walk.pages[0].text;
}

/** Rows of a column-wise table, each row's cells in reading order. */
const rowsOf = (columns: string[][]) => columns[0].map((_, row) => columns.map((cells) => cells[row]));

describe("walkPdf: pieces on one baseline", () => {
  it("keeps the names of a three-column credits page apart", async () => {
    const columns = creditsColumns(40);
    const text = await pageText(columnsPage(columns));
    const reference = rowsOf(columns).map((row) => row.join(" ")).join("\n");
    const agreement = wordAgreement(text, reference);
    expect(agreement.unknownWords).toEqual([]);
    expect(agreement.recall).toBeGreaterThanOrEqual(0.97);
    expect(agreement.unknown).toBeLessThanOrEqual(0.005);
    expect(text.split("\n")[0]).toBe(rowsOf(columns)[0].join(" "));
  });

  it("reads each table row as its cells with a space between them", async () => {
    const columns = invoiceColumns(30);
    const text = await pageText(columnsPage(columns, { columnWidth: 110 }));
    expect(text.split("\n")).toEqual(rowsOf(columns).map((row) => row.join(" ")));
  });

  // Helvetica 12 pt: "Mar" is 1,722 thousandths of an em wide, 20.664 pt.
  it.each([
    ["pieces that touch stay one word", 20.664, "Margaret"],
    ["a kerning-sized gap keeps the word whole", 20.664 + 0.6, "Margaret"],
    ["a piece drawn slightly back over the last stays joined", 20.664 - 0.5, "Margaret"],
    ["a gap of a fifth of the font size is a word break", 20.664 + 2.4, "Mar garet"],
  ])("%s", async (_name, offset, expected) => {
    const content = `BT /F1 12 Tf 72 700 Td (Mar) Tj ET\nBT /F1 12 Tf ${72 + offset} 700 Td (garet) Tj ET`;
    expect(await pageText(content)).toBe(expected);
  });

  it("adds no second space where a piece already ends in one", async () => {
    const content = "BT /F1 12 Tf 72 700 Td (Name: ) Tj ET\nBT /F1 12 Tf 200 700 Td (Ann) Tj ET";
    expect(await pageText(content)).toBe("Name: Ann");
  });
});

describe("walkPdf: spacing accents", () => {
  // In the standard encoding \302 is the acute, \310 the dieresis, \317 the caron; a typesetter draws
  // the accent, moves back by its width (333 thousandths) and draws the letter under it.
  it.each([
    ["an acute drawn back over the letter", "[(P\\302) 333 (eter Juh\\302) 333 (asz)] TJ", "Péter Juhász"],
    ["a dieresis", "[(J\\310) 333 (org)] TJ", "Jörg"],
    ["a caron over a capital letter", "[(\\317) 333 (Capek)] TJ", "Čapek"],
    ["an accent typed as a character of its own stays", "(it\\302s) Tj", "it´s"],
    ["an accent over a letter it cannot compose with stays", "[(to \\302) 333 (qa)] TJ", "to ´qa"],
    // Regression: the move that centres the acute over the wider "e" (111.5 thousandths of the size,
    // past the library's space threshold) was read as a space, and "Péter" read "P éter".
    ["an accent centred over a wider letter", "[(P) -111.5 (\\302) 444.5 (eter Juh) -111.5 (\\302) 444.5 (asz)] TJ", "Péter Juhász"],
    ["one centred, one drawn back", "[(P) -111.5 (\\302) 444.5 (eter J) -20 (\\310) 353 (org)] TJ", "Péter Jörg"],
    ["a word gap before an accented capital stays", "[(Marie) -333 (\\302) 444.5 (Eva)] TJ", "Marie Éva"],
    ["a space drawn as a glyph stays", "[(Marie ) -111.5 (\\302) 444.5 (Eva)] TJ", "Marie Éva"],
    ["a gap a little wider than the accent's moves stays", "[(Anna) -180 (\\302) 444.5 (Eva)] TJ", "Anna Éva"],
  ])("%s", async (_name, show, expected) => {
    expect(await pageText(`BT /F1 12 Tf 72 700 Td ${show} ET`)).toBe(expected);
  });

  it("composes an accent drawn afterwards, as a piece of its own, over a letter", async () => {
    // "P" is 8 pt wide, so the "e" spans 80 to 86.672; the acute (4 pt) is centred over it.
    const content = ["BT /F1 12 Tf 72 700 Td (Peter) Tj ET", "BT /F1 12 Tf 81.3 700.8 Td (\\302) Tj ET"].join("\n");
    expect(await pageText(content)).toBe("Péter");
  });
});
