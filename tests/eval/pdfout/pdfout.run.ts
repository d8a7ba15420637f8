// Seconds per page of the host's redacted PDF writer on a 20-page text PDF, without and with the
// searchable layer, beside pdftoppm -r 200 + img2pdf (the plain way to turn pages into pictures) and
// the `tesseract` program writing its own searchable PDF of the same pictures; and the file's size
// against the original. The pictures are drawn by pdftoppm for every row, so the rows differ only in
// what turns pictures into a PDF. Figures only.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { denseTextPdf } from "../../fixtures/pdf/pdfFixtures";

const PAGES = 20;
const DPI = 200;

function timed(run: () => void): number {
  const start = performance.now();
  run();
  return (performance.now() - start) / 1000;
}

it("redacted PDF writer beside pdftoppm + img2pdf and tesseract", async () => {
  const reader = process.env.VELMO_PDFOUT_WRITER;
  if (!reader) throw new Error("VELMO_PDFOUT_WRITER names the pdfout_pages program (tools/bench/pdfout.sh sets it)");
  const dir = mkdtempSync(join(tmpdir(), "velmo-pdfout-bench-"));
  try {
    const original = await denseTextPdf(PAGES);
    const source = join(dir, "source.pdf");
    writeFileSync(source, original);
    const draw = () => execFileSync("pdftoppm", ["-r", String(DPI), "-png", source, join(dir, "page")]);
    const pictures = () => readdirSync(dir).filter((f) => /^page-\d+\.png$/.test(f)).sort().map((f) => join(dir, f));
    const drawing = timed(draw);

    const plain = drawing + timed(() => execFileSync("img2pdf", ["-o", join(dir, "plain.pdf"), ...pictures()]));
    const ours = (searchable: boolean) => {
      const out = join(dir, searchable ? "layer.pdf" : "ours.pdf");
      const args = [...(searchable ? ["--searchable"] : []), "--dpi", String(DPI), "--out", out, ...pictures()];
      const seconds = drawing + timed(() => execFileSync(reader, args));
      return { seconds, bytes: statSync(out).size };
    };
    const withoutLayer = ours(false);
    const withLayer = ours(true);
    const list = join(dir, "pictures.txt");
    writeFileSync(list, pictures().join("\n"));
    const tesseract = drawing + timed(() => execFileSync("tesseract", [list, join(dir, "tess"), "pdf"], { stdio: "ignore" }));

    const perPage = (s: number) => `${(s / PAGES).toFixed(3)} s/page`;
    const rows = [
      ["pdftoppm -r 200 + img2pdf", perPage(plain), ""],
      ["Velmora writer, no text layer", perPage(withoutLayer.seconds), `${(withoutLayer.seconds / plain).toFixed(2)}× img2pdf (target ≤ 2×)`],
      ["tesseract … pdf (its own searchable PDF)", perPage(tesseract), ""],
      ["Velmora writer, searchable layer", perPage(withLayer.seconds), `${(withLayer.seconds / tesseract).toFixed(2)}× tesseract (target ≤ 1.2×)`],
    ];
    console.log(`\nRedacted PDF, ${PAGES} text pages at ${DPI} dpi (pictures drawn by pdftoppm in ${drawing.toFixed(2)} s, counted in every row)`);
    for (const [what, time, note] of rows) console.log(`  ${what!.padEnd(44)} ${time!.padStart(14)}  ${note}`);
    const size = (bytes: number) => `${(bytes / 1024).toFixed(0)} KiB, ${(bytes / original.length).toFixed(1)}× the original (target ≤ 15×)`;
    console.log(`  original ${(original.length / 1024).toFixed(0)} KiB; ours ${size(withoutLayer.bytes)}; with layer ${size(withLayer.bytes)}`);
    console.log(`  img2pdf ${(statSync(join(dir, "plain.pdf")).size / 1024).toFixed(0)} KiB; tesseract ${(readFileSync(join(dir, "tess.pdf")).length / 1024).toFixed(0)} KiB`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
