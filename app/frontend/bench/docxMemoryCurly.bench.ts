import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

// One typographic apostrophe per paragraph: text outside Latin-1 takes two bytes a character in memory.
it("reads a Word document whose main part is 64 MiB of prose with typographic punctuation", async () => {
  const { chunk, mebibytes } = LARGE_PARTS.prose(64);
  await measureLargePart("Word, 64 MiB of prose with typographic apostrophes", { chunk: chunk.replaceAll("shall pay", "shan’t fail to pay"), mebibytes });
});
