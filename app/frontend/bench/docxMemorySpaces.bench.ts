import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

it("reads a Word document whose main part is 250 MiB of spaces", async () => {
  await measureLargePart("Word, 250 MiB of spaces", LARGE_PARTS.spaces(250));
});
