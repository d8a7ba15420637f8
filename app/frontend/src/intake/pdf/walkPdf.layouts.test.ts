// Pages that LibreOffice lays out in columns, tables, boxes and special type, read in a reader's order.
// Regression: lines that shared a baseline across a gutter were joined, so two columns came out
// interleaved line by line and names planted in them ("Fenella Mackintosh") were cut apart.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import { lineOrder } from "../../../../../tests/fixtures/pdf/lineOrder";
import { nodePdfSetup } from "../../../../../tests/fixtures/pdf/nodePdfSetup";
import { officeLayouts, officeMissing, type LayoutKind, type OfficeLayout } from "../../../../../tests/fixtures/pdf/officeLayouts";
import { setDefaultPdfSetup } from "./pdfSetup";
import { walkPdf } from "./walkPdf";

const KINDS: LayoutKind[] = ["two-columns", "three-columns", "wrapped-table", "text-box", "rotated", "typography"];
const SEEDS = [3, 17, 41];

const missing = officeMissing();
let layouts: (OfficeLayout & { read: string; poppler: string })[] = [];

beforeAll(async () => {
  if (missing !== null) return;
  setDefaultPdfSetup(nodePdfSetup());
  const folder = mkdtempSync(join(tmpdir(), "layouts-read-"));
  try {
    layouts = await Promise.all(
      officeLayouts(KINDS, SEEDS).map(async (layout, i) => {
        const file = join(folder, `${i}.pdf`);
        writeFileSync(file, layout.pdf);
        const poppler = spawnSync("pdftotext", ["-q", file, "-"], { encoding: "utf8" });
        const walk = await walkPdf(layout.pdf);
        return { ...layout, read: walk.pages.map((page) => page.text).join("\n"), poppler: poppler.stdout ?? "" };
      }),
    );
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}, 240_000);

/** The text as a finder sees it: a line-end hyphen joined, white space one space, small capitals in any case. */
const findable = (text: string) => text.replace(/-\n/g, "-").replace(/\s+/g, " ").toLowerCase();
const of = (kind: LayoutKind) => layouts.filter((layout) => layout.kind === kind);

describe.skipIf(missing !== null)(`walkPdf on LibreOffice layouts${missing ? ` (skipped: ${missing})` : ""}`, () => {
  it.each(KINDS)("reads every string planted in %s whole", (kind) => {
    for (const layout of of(kind)) {
      const text = findable(layout.read);
      expect(layout.planted.filter((planted) => !text.includes(findable(planted))), layout.read).toEqual([]);
    }
  });

  it.each<LayoutKind>(["two-columns", "three-columns"])("takes the lines of %s in pdftotext's order", (kind) => {
    for (const layout of of(kind)) {
      const order = lineOrder(layout.read, layout.poppler);
      expect(order.coverage, layout.read).toBeGreaterThanOrEqual(0.95);
      expect(order.agreement, layout.read).toBe(1);
    }
  });

  it("takes the lines of letter-spaced and small-capital type in pdftotext's order", () => {
    // pdftotext keeps the letter spacing ("C a t h a l"), so only the other lines are compared.
    for (const layout of of("typography")) {
      const order = lineOrder(layout.read, layout.poppler);
      expect(order.shared, layout.read).toBeGreaterThanOrEqual(4);
      expect(order.agreement, layout.read).toBe(1);
    }
  });

  it("reads a column to its foot before the next column begins", () => {
    for (const layout of [...of("two-columns"), ...of("three-columns")]) {
      const lines = layout.read.split("\n");
      // The heading spans the columns; below it no line may hold text of two columns (a doubled space
      // or a sentence end run into another's start would show it).
      expect(lines[0]).toMatch(/^Newsletter of the /);
      const poppler = new Set(layout.poppler.split("\n").map((line) => line.trim()));
      expect(lines.filter((line) => !poppler.has(line.trim()))).toEqual([]);
    }
  });

  it("reads a table row by row, each cell whole before the next", () => {
    for (const layout of of("wrapped-table")) {
      const text = findable(layout.read);
      const cells = (layout.cells ?? []).flat().map(findable);
      const at = cells.map((cell) => text.indexOf(cell));
      expect(at.every((position) => position >= 0), layout.read).toBe(true);
      expect(at).toEqual([...at].sort((a, b) => a - b));
    }
  });

  it("keeps a text box's lines together, apart from the body text beside it", () => {
    for (const layout of of("text-box")) {
      const lines = layout.read.split("\n");
      const first = lines.findIndex((line) => line.startsWith("Boxed note: call"));
      const last = lines.findIndex((line) => line.includes("about the keys."));
      expect(first).toBeGreaterThanOrEqual(0);
      const box = findable(lines.slice(first, last + 1).join("\n"));
      expect(box).toMatch(/^boxed note: call .* about the keys\.$/);
      expect(box).toContain(findable(layout.planted[0]));
    }
  });

  it("puts rotated text on a line of its own", () => {
    for (const layout of of("rotated")) {
      expect(layout.read.split("\n")).toContain(`Ref ${layout.planted[0]}`);
    }
  });
});
