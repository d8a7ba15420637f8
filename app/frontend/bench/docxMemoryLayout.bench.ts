import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

// Each empty paragraph and tab adds one character of layout to the word that follows it.
it("reads a Word document whose main part is 64 MiB of empty paragraphs and tabs", async () => {
  await measureLargePart("Word, 64 MiB of empty paragraphs and tabs", LARGE_PARTS.layout(64));
});
