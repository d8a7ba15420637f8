import { describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { encryptedPdf, pdfFixtures } from "../../../../../tests/fixtures/pdf/pdfFixtures";
import { libraryWorker } from "./libraryWorker";
import { walkPdf } from "./walkPdf";

const setup = nodePdfSetup();
const settle = (walk: Promise<unknown>) => walk.then((value) => ({ value }), (error: Error) => ({ error: error.message }));

describe("the library worker kept between walks", () => {
  it("is started once per worker script and replaced once destroyed", async () => {
    const library = await setup.load();
    const first = libraryWorker(library, setup.workerSrc);
    expect(libraryWorker(library, setup.workerSrc)).toBe(first);
    await first.promise;
    first.destroy();
    const second = libraryWorker(library, setup.workerSrc);
    expect(second).not.toBe(first);
    expect(second.destroyed).toBe(false);
    await second.promise;
  });

  it("serves overlapping walks, failed ones among them, as it serves them one by one", async () => {
    const files = [
      await pdfFixtures.annotated(),
      new TextEncoder().encode("%PDF-1.7\nnot really a pdf"),
      encryptedPdf({ userPassword: "open", ownerPassword: "owner", text: "Hidden" }),
      await pdfFixtures.form(),
      await pdfFixtures.imageOnly(),
    ];
    const oneByOne = [];
    for (const bytes of files) oneByOne.push(await settle(walkPdf(bytes, setup)));
    const together = await Promise.all(files.map((bytes) => settle(walkPdf(bytes, setup))));
    expect(together).toEqual(oneByOne);
    expect(oneByOne.map((outcome) => "error" in outcome)).toEqual([false, true, true, false, false]);
  });
});
