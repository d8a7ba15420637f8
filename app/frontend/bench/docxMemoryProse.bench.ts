import { it } from "vitest";
import { LARGE_PARTS, measureLargePart } from "./docxMemory";

it("reads a Word document whose main part is 64 MiB of prose", async () => {
  await measureLargePart("Word, 64 MiB of prose in styled runs", LARGE_PARTS.prose(64));
});
