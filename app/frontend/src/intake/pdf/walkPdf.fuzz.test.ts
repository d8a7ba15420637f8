import { beforeAll, describe, expect, it } from "vitest";
import { collectingStrayRejections, nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { appendIncrementalUpdate, encryptedPdf, pdfFixtures } from "../../../../../tests/fixtures/pdf/pdfFixtures";
import type { PdfWalk } from "../walkTypes";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

// Seeded, so a failing case can be replayed.
function randomSource(seed: number): (below: number) => number {
  let state = seed >>> 0;
  return (below) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) / 2 ** 32) * below;
  };
}

function mutations(base: Uint8Array, seed: number, count: number): Uint8Array[] {
  const random = randomSource(seed);
  const index = (below: number) => Math.floor(random(below));
  return Array.from({ length: count }, (_, n) => {
    if (n % 3 === 2) return base.slice(0, index(base.length));
    const copy = base.slice();
    for (let flips = 1 + index(8); flips > 0; flips -= 1) copy[index(copy.length)] ^= 1 << index(8);
    return copy;
  });
}

function expectWellFormed(walk: PdfWalk): void {
  const refused = walk.pages.filter((page) => page.status !== "ok");
  expect(walk.pages.map((page) => page.page)).toEqual(walk.pages.map((_, i) => i + 1));
  for (const page of refused) expect(page.text).toBe("");
  expect(walk.warnings.slice(0, refused.length)).toEqual(refused.map((page) => `Page ${page.page} ${page.status}`));
  expect(walk.complete).toBe(refused.length === 0);
  expect(walk.summary).toBe(`${walk.pages.length} ${walk.pages.length === 1 ? "page" : "pages"} · ${walk.pages.length - refused.length} extracted · ${refused.length} refused`);
}


describe("walkPdf on damaged files", () => {
  it("settles every mutated file as a walk or an error with a message", async () => {
    const bases = [
      await pdfFixtures.text(),
      await pdfFixtures.form(),
      await pdfFixtures.annotated(),
      await pdfFixtures.attachment(),
      appendIncrementalUpdate(await pdfFixtures.imageOnly(), true),
      encryptedPdf({ userPassword: "", ownerPassword: "owner", text: "Owner locked text" }),
    ];
    let walks = 0;
    let failures = 0;
    const stray = await collectingStrayRejections(async () => {
      for (const [b, base] of bases.entries()) {
        for (const bytes of mutations(base, 1000 + b, 50)) {
          const outcome = await walkPdf(bytes).then(
            (walk) => ({ walk }),
            (error: unknown) => ({ error }),
          );
          if ("walk" in outcome) {
            expectWellFormed(outcome.walk);
            walks += 1;
          } else {
            expect(outcome.error).toBeInstanceOf(Error);
            expect((outcome.error as Error).message).not.toBe("");
            failures += 1;
          }
        }
      }
    });
    for (const reason of stray) expect(reason).toBeInstanceOf(Error);
    // Both outcomes occur, so the mutations reach the library's repair and its refusals alike.
    expect(walks).toBeGreaterThan(0);
    expect(failures).toBeGreaterThan(0);
  }, 60000);
});
