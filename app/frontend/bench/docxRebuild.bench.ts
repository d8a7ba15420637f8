import { it } from "vitest";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { rebuildDocx } from "../src/export/docx";
import { longDocument } from "../../../tests/fixtures/docx/packageDocuments";

// Rebuilding a generated 300-page Word document as the redacted Word export (read-back included),
// beside `pandoc` converting the same file from .docx to .docx.
const PAGES = 300;
const RUNS = 3;
const rows = [
  { text: "Margaret Okafor", tag: "[Person1]", cls: "PERSON", src: "review" },
  { text: "Harwood & Lane LLP", tag: "[Company1]", cls: "COMPANY", src: "review" },
  { text: "12 Kingsway, London", tag: "[Address1]", cls: "ADDRESS", src: "review" },
];

function median(xs: number[]): number {
  const sorted = [...xs].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function timeAsync(fn: () => Promise<unknown>): Promise<number> {
  const out: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    await fn();
    out.push(performance.now() - start);
  }
  return median(out);
}

it(`rebuilds a ${PAGES}-page Word document`, async () => {
  const bytes = await longDocument(PAGES);
  const first = await rebuildDocx(bytes, rows);
  if (!first.ok) throw new Error(first.error);
  const rebuildMs = await timeAsync(() => rebuildDocx(bytes, rows));
  console.log(`docx rebuild: ${PAGES} pages, ${(bytes.byteLength / 1024).toFixed(0)} KB in, ${(first.bytes.byteLength / 1024).toFixed(0)} KB out — median of ${RUNS}: ${rebuildMs.toFixed(1)} ms`);

  const probe = spawnSync("pandoc", ["--version"], { stdio: "ignore" });
  if (probe.error !== undefined || probe.status !== 0) {
    console.log("pandoc not installed: no yardstick");
    return;
  }
  const dir = mkdtempSync(join(tmpdir(), "docx-rebuild-bench-"));
  try {
    const file = join(dir, "long.docx");
    writeFileSync(file, bytes);
    const pandocMs = await timeAsync(async () => {
      const run = spawnSync("pandoc", ["-f", "docx", "-t", "docx", file, "-o", join(dir, "again.docx")]);
      if (run.status !== 0) throw new Error(`pandoc failed: ${run.stderr.toString()}`);
    });
    console.log(`pandoc docx→docx: median of ${RUNS}: ${pandocMs.toFixed(1)} ms — rebuild/pandoc ratio ${(rebuildMs / pandocMs).toFixed(2)} (target ≤ 1)`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
