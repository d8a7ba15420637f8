import { describe, expect, it } from "vitest";
import { renderRedacted } from "../text";
import { scriptedModel } from "./scriptedModel";
import { stripDocument } from "./stripDocument";

// Regression: the city line's pattern took "Street Dallas, TX 75201" across the letterhead's line
// break, masking dropped the overlapping street, and the export read "1400 Commerce [Address2]"; the
// ampersand finder made "Priya Raman Harwood & Lane LLP" one company, losing the signature's line.
describe("a letter's lines through detection and masking", () => {
  const text = "1400 Commerce Street\nDallas, TX 75201\n\nYours faithfully,\nPriya Raman\nHarwood & Lane LLP\n";

  it("finds each line's own entity and keeps the line breaks in the redacted copy", async () => {
    const model = scriptedModel({ wide: [["PERSON", "Priya Raman"]], classify: {}, residue: [] });
    const { table } = await stripDocument(text, model.complete);
    const spans = table.map((e) => e.span);
    expect(spans).toEqual(expect.arrayContaining(["1400 Commerce Street", "Dallas, TX 75201", "Harwood & Lane LLP"]));
    expect(spans.some((s) => /Street Dallas|Raman Harwood/.test(s))).toBe(false);

    const rows = table.map((e) => ({ text: e.span, tag: e.tag, cls: e.cls, src: e.src }));
    const red = renderRedacted(text, rows);
    expect(red.split("\n")).toHaveLength(text.split("\n").length);
    expect(red).toMatch(/^\[Address\d\]\n\[Address\d\]\n\nYours faithfully,\n\[Person1\]\n\[Company\d\]\n$/);
  });
});
