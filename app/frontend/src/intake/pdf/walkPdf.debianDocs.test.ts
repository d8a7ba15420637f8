// Real typeset PDFs from Debian's documentation packages (tools/install-deps.sh installs them): two-column
// tables of contents and indexes, margin notes, code beside its line numbers, and slides. Against
// poppler's pdftotext on the same pages, the walk must keep at least the words it kept before pages
// were cut into blocks, and glue almost none.
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { beforeAll, describe, expect, it } from "vitest";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { lineOrder } from "../../../../../tests/fixtures/pdf/lineOrder";
import { wordAgreement } from "../../../../../tests/fixtures/pdf/wordRecall";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

const DOCS = "/usr/share/doc/texlive-doc/latex/";
// Each file with the word recall the walk had before the block cut, rounded down.
const FILES: [string, number][] = [
  ["ms/multitoc.pdf", 0.97],
  ["xkeyval/xkeyval.pdf", 0.995],
  ["ragged2e/ragged2e.pdf", 0.997],
  ["index/index.pdf", 0.988],
  ["lineno/lineno.pdf", 0.987],
  ["booktabs/booktabs.pdf", 0.985],
  ["caption/caption.pdf", 0.99],
  ["beamer/beamerexample-conference-talk.pdf", 0.972],
  ["beamer/beamerexample-lecture-beamer-version.pdf", 0.998],
  ["beamer/beamerexample-lecture-print-version.pdf", 0.995],
  ["seminar/semsamp1.pdf", 0.935],
];
const GLUED_AT_MOST = 0.005;

const absent = FILES.map(([file]) => DOCS + file).filter((path) => !existsSync(path));
const pdftotext = spawnSync("pdftotext", ["-v"]);
const reason =
  absent.length > 0
    ? `texlive-latex-recommended-doc is not installed (tools/install-deps.sh installs it): ${absent.join(", ")}`
    : pdftotext.error
      ? `pdftotext unavailable (${pdftotext.error.message})`
      : null;

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

describe.skipIf(reason !== null)(`walkPdf on Debian's typeset documentation${reason ? ` (skipped: ${reason})` : ""}`, () => {
  it.each(FILES)("%s: words as before, next to none glued, lines in pdftotext's order", async (file, recallBefore) => {
    const path = DOCS + file;
    const walk = await walkPdf(new Uint8Array(readFileSync(path)));
    const reference = walk.pages.map(
      ({ page }) => spawnSync("pdftotext", ["-q", "-f", `${page}`, "-l", `${page}`, path, "-"], { encoding: "utf8", maxBuffer: 1 << 26 }).stdout,
    );
    const agreement = wordAgreement(walk.pages.map((page) => page.text).join("\n"), reference.join("\n"));
    expect(agreement.recall).toBeGreaterThanOrEqual(recallBefore);
    expect(agreement.glued, agreement.gluedWords.join(" | ")).toBeLessThanOrEqual(GLUED_AT_MOST);
    // Most lines read the same as pdftotext's come in its order (margin notes and floats may differ).
    let shared = 0;
    let inOrder = 0;
    walk.pages.forEach((page, i) => {
      const order = lineOrder(page.text, reference[i]);
      shared += order.shared;
      inOrder += order.inOrder;
    });
    expect(inOrder / shared).toBeGreaterThanOrEqual(0.8);
  }, 60_000);
});
