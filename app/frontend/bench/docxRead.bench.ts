import { it } from "vitest";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { walkDocx } from "../src/intake/docx/walkDocx";
import { longDocument } from "../../../tests/fixtures/docx/packageDocuments";

// Walking a generated 200-page Word document, against `pandoc -t plain` on the same file when installed.
const PAGES = 200;
const RUNS = 5;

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

function pandocAvailable(): boolean {
  const probe = spawnSync("pandoc", ["--version"], { stdio: "ignore" });
  return probe.error === undefined && probe.status === 0;
}

it(`walks a ${PAGES}-page Word document`, async () => {
  const bytes = await longDocument(PAGES);
  const walk = await walkDocx(bytes);
  const walkMs = await timeAsync(() => walkDocx(bytes));
  console.log(`docx walk: ${PAGES} pages, ${(bytes.byteLength / 1024).toFixed(0)} KB, ${walk.items.length} items — median of ${RUNS}: ${walkMs.toFixed(1)} ms`);

  if (!pandocAvailable()) {
    console.log("pandoc not installed");
    return;
  }
  const dir = mkdtempSync(join(tmpdir(), "docx-bench-"));
  try {
    const file = join(dir, "long.docx");
    writeFileSync(file, bytes);
    const pandocMs = await timeAsync(async () => {
      const run = spawnSync("pandoc", ["-t", "plain", file, "-o", join(dir, "long.txt")]);
      if (run.status !== 0) throw new Error(`pandoc failed: ${run.stderr.toString()}`);
    });
    console.log(`pandoc -t plain: median of ${RUNS}: ${pandocMs.toFixed(1)} ms — walk/pandoc ratio ${(walkMs / pandocMs).toFixed(2)}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
