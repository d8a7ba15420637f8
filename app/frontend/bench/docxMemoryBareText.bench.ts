import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

// Two letters per text element and nothing else: more pieces of text than runs of any length give.
it("reads a Word document whose main part is 64 MiB of bare two-letter text elements", async () => {
  await measureLargePart("Word, 64 MiB of bare two-letter text elements", LARGE_PARTS.bareText(64));
});
