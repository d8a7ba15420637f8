import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

// A run every three letters: the most text pieces, and so the most items, for the part's size.
it("reads a Word document whose main part is 64 MiB of prose in tiny runs", async () => {
  await measureLargePart("Word, 64 MiB of prose in runs of three letters", LARGE_PARTS.tinyRuns(64));
});
