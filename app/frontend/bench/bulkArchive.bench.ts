import { it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { buildBulkArchive, bulkSummaryOf, computeExportFacts, planArchive, zipStore, type ExportRecord } from "../src/export";
import { namesToSend } from "../src/export/archive";
import type { EntityRecord } from "../src/strip/table/types";

// 100 reviewed documents of about 50 pages each, against `zip -0 -q` over the same redacted texts on disk.
const PAGE = "The Tenant, Mira Vos, shall pay the rent to Acme Widget Holdings Ltd on the first day of each month. ".repeat(30);
const rows: EntityRecord[] = [
  { key: "e1", text: "Mira Vos", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed" },
  { key: "e2", text: "Acme Widget Holdings Ltd", tag: "[Company1]", cat: "org", prov: "one pass", occ: 1, status: "confirmed" },
];
const records: ExportRecord[] = Array.from({ length: 100 }, (_, i) => ({
  id: String(i),
  name: `Lease ${i}.txt`,
  badge: "TXT",
  state: "ready",
  statusLabel: "",
  text: `${PAGE}\n`.repeat(50) + `Document ${i}\n`,
  // Each document has a table of its own, as in the app.
  entities: rows.map((row) => ({ ...row })),
  reviewed: true,
  engineComplete: true,
  completeBy: {},
}));

function median(xs: number[]): number {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function time(fn: () => void, runs = 5): number {
  const out: number[] = [];
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    fn();
    out.push(performance.now() - t);
  }
  return median(out);
}

it("bulk archive of 100 × 50-page documents", () => {
  let bytes = 0;
  // Cold: every document rendered and checked afresh (new tables, as if none had been looked at).
  const cold = time(() => {
    const fresh = records.map((r) => ({ ...r, entities: r.entities!.map((row) => ({ ...row })) }));
    const result = buildBulkArchive(fresh, "bench");
    if (!result.ok) throw new Error(result.error);
  });
  // Warm: each document's render and checks already made once while it was looked at (its export
  // facts), and its table unchanged since.
  for (const record of records) computeExportFacts(record);
  const ours = time(() => {
    const result = buildBulkArchive(records, "bench");
    if (!result.ok) throw new Error(result.error);
    bytes = result.bytes.length;
  });

  const dir = mkdtempSync(join(tmpdir(), "bulk-bench-"));
  try {
    const first = buildBulkArchive(records, "bench");
    if (!first.ok) throw new Error(first.error);
    mkdirSync(join(dir, "redacted"));
    // The same texts the archive holds, rendered once, so zip measures only its own writing.
    first.included.forEach(({ entry }, i) => writeFileSync(join(dir, "redacted", entry), computeExportFacts(records[i])!.red));
    const zipTime = time(() => {
      rmSync(join(dir, "out.zip"), { force: true });
      execFileSync("zip", ["-0", "-q", "-r", "out.zip", "redacted"], { cwd: dir });
    });
    const summaries = records.map((record) => bulkSummaryOf(record));
    const writer = time(() => {
      const written = zipStore(planArchive(summaries, { stamp: "bench" }).entries);
      if (!written.ok) throw new Error(written.error);
    });
    console.log(`  of which the archive writer alone (plan, encode, CRC, store): ${writer.toFixed(1)} ms · ratio ${(writer / zipTime).toFixed(2)}× to zip`);
    console.log(
      `bulk archive: ${(bytes / 1e6).toFixed(1)} MB · buildBulkArchive, tables unchanged since looked at, ${ours.toFixed(1)} ms · zip -0 -q ${zipTime.toFixed(1)} ms · ratio ${(ours / zipTime).toFixed(2)}× (target ≤ 3×)`,
    );
    console.log(`  every document rendered and checked afresh: ${cold.toFixed(1)} ms · ratio ${(cold / zipTime).toFixed(2)}× to zip`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// Every name in an archive is masked by its own rows and then by all the batch's rows: 100 documents
// with tables of 200 distinct names each make a batch of 20,000 rows.
it("names of 100 documents masked by a batch of 20,000 rows", () => {
  const batch: ExportRecord[] = Array.from({ length: 100 }, (_, d) => ({
    id: String(d),
    name: `Contract ${d} - Given${d}x${d % 200} Family${d % 200}.pdf`,
    badge: "PDF",
    state: d % 10 === 0 ? "error" : "ready",
    statusLabel: "",
    entities: Array.from({ length: 200 }, (_, r) => ({
      key: `e${r}`,
      text: `Given${(d + 1) % 100}x${r} Family${r}`,
      tag: `[Person${r + 1}]`,
      cat: "person" as const,
      prov: "one pass" as const,
      occ: 1,
      status: "confirmed" as const,
    })),
  }));
  const ms = time(() => namesToSend(batch, ["Harwood & Lane"]), 3);
  console.log(`archive names: 100 names, 20,000 batch rows · namesToSend ${ms.toFixed(1)} ms`);
});
