// The read-back of the Word copy holds the save when a finder's hit in a kept header, footer or note
// has no row: what detection finds there never leaves without having been in the review.
import { describe, expect, it } from "vitest";
import { BEYOND_PLANTS, BODY_NAME, beyondBodyReport } from "../../../../../tests/fixtures/docx/beyondBodyReport";
import { openZip } from "../../intake/zip/openZip";
import type { MaskRow } from "../../strip/text";
import { rebuildDocx } from "./rebuildDocx";

const reviewed = (): (MaskRow & { dead?: boolean })[] => [
  { text: BODY_NAME, tag: "[Person1]", cls: "PERSON" },
  ...BEYOND_PLANTS.flatMap((plant, i) => [
    { text: plant.name, tag: `[Person${i + 2}]`, cls: "PERSON" },
    { text: plant.phone, tag: `[Phone${i + 1}]`, cls: "PHONE" },
  ]),
];

const without = (text: string) => reviewed().filter((row) => row.text !== text);

async function partText(bytes: Uint8Array, pattern: RegExp): Promise<string> {
  const zip = openZip(bytes);
  const name = zip.names.find((n) => pattern.test(n));
  if (name === undefined) throw new Error(`no part like ${pattern}`);
  return new TextDecoder().decode(await zip.read(name)).replace(/<[^>]*>/g, "");
}

describe("the Word copy's read-back on the parts beyond the body", () => {
  it.each([
    ["the footer's phone number has no row", without("0161 496 0758"), "“0161 496 0758” in a footer has no row in the entity table"],
    ["the header's name has no row", without("Ingrid Solberg"), "“Ingrid Solberg” in a header has no row in the entity table"],
    ["the footnote's name has no row", without("Tobias Wren"), "“Tobias Wren” in a footnote has no row in the entity table"],
    ["no row at all", [], "in a header has no row in the entity table"],
  ])("holds the save when %s", async (_case, rows, said) => {
    const made = await rebuildDocx(await beyondBodyReport(), rows);
    expect(made.ok).toBe(false);
    if (!made.ok) expect(made.error).toContain(said);
  });

  it("lets it go when every hit has a row, masked or left visible at the reviewer's word", async () => {
    const bytes = await beyondBodyReport();
    const masked = await rebuildDocx(bytes, reviewed());
    if (!masked.ok) throw new Error(masked.error);
    expect(await partText(masked.bytes, /footer/)).toContain("[Phone2]");

    const leftVisible = reviewed().map((row) => (row.text === "0161 496 0758" ? { ...row, dead: true } : row));
    const made = await rebuildDocx(bytes, leftVisible);
    if (!made.ok) throw new Error(made.error);
    expect(await partText(made.bytes, /footer/)).toContain("0161 496 0758");
  });
});
