// A long document is read with the next page already asked of the library while one is judged. The
// walk must say of every page exactly what a walk of that page alone says, in page order.
import { beforeAll, describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { makePdf, ops, textPage, type AnnotationSpec } from "../../../../../tests/fixtures/pdf/pdfFixtures";
import type { PdfWalk } from "../walkTypes";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

const PAGES = 23;

/** Page `n`'s content: mostly text naming the page, with blank, scanned, garbled and Japanese pages among odd and even ones. */
function content(n: number): string {
  switch (n) {
    case 6:
      return "";
    case 9:
    case 12:
      return ops.image();
    case 14:
      return ops.text([{ text: `${"a".repeat(20)}~~~~`, y: 700, font: "F2" }]);
    case 17:
      return ops.text([{ text: "<82A082A282A4>", y: 700, font: "F3" }]);
    default:
      // Lines given bottom first, so the page's own line order is the walker's work, not the stream's.
      return [ops.text([{ text: `closing line of page ${n}`, y: 400 }]), textPage([`Page ${n} of the lease`, `Tenant number ${1000 + n}`])].join("\n");
  }
}

const annotationsOf: Record<number, AnnotationSpec[]> = {
  2: [{ kind: "note", text: "Call Margaret before Friday" }],
  7: [{ kind: "square" }, { kind: "note", text: "Initialled by Ann Lee" }],
  16: [{ kind: "link", uri: "https://example.com/" }, { kind: "highlight" }],
  20: [{ kind: "file", name: "side-letter.txt", text: "Margaret Tan" }],
  23: [{ kind: "ink" }],
};

/** What a walk says of one page, with the page's number written in. */
function pageFindings(walk: PdfWalk, index: number, number: number) {
  return {
    page: { ...walk.pages[index], page: number },
    annotations: walk.annotations.filter((a) => a.page === index + 1).map((a) => ({ ...a, page: number })),
    warnings: walk.warnings.filter((w) => w.startsWith(`Page ${index + 1} `)).map((w) => w.replace(/^Page \d+ /, `Page ${number} `)),
  };
}

describe("a long document", () => {
  it("says of every page what a walk of that page alone says, in page order", async () => {
    const numbers = Array.from({ length: PAGES }, (_, i) => i + 1);
    const whole = await walkPdf(await makePdf({ pages: numbers.map(content), annotations: annotationsOf }));
    expect(whole.pages.map((p) => p.page)).toEqual(numbers);

    const alone = await Promise.all(
      numbers.map(async (n) => pageFindings(await walkPdf(await makePdf({ pages: [content(n)], annotations: { 1: annotationsOf[n] ?? [] } })), 0, n)),
    );
    expect(numbers.map((n) => pageFindings(whole, n - 1, n))).toEqual(alone);
    // Every page's findings, in page order, and nothing else among the page warnings.
    expect(whole.annotations).toEqual(alone.flatMap((p) => p.annotations));
    expect(whole.warnings.filter((w) => /^Page \d+ /.test(w))).toEqual(alone.flatMap((p) => p.warnings));

    // The oracle itself reads what the pages hold.
    expect(whole.pages[0].text).toBe("Page 1 of the lease\nTenant number 1001\nclosing line of page 1");
    expect(whole.pages[21].text).toBe("Page 22 of the lease\nTenant number 1022\nclosing line of page 22");
    expect(whole.pages[16].text).toBe("あいう");
    expect(whole.pages.filter((p) => p.status !== "ok").map((p) => p.page)).toEqual([6, 9, 12, 14]);
    expect(whole.attachments).toEqual(["side-letter.txt"]);
    expect(whole.summary).toBe(`${PAGES} pages · ${PAGES - 4} extracted · 4 refused`);
  });
});
