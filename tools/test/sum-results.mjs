// Sums the results of every suite into the one closing line: "N passed, N failed".
// Vitest suites write JSON (numPassedTests / numFailedTests); CTest writes JUnit XML.
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
let passed = 0, failed = 0, skipped = 0;
const missing = process.argv.slice(3).filter((name) => !existsSync(join(dir, name)));

for (const name of existsSync(dir) ? readdirSync(dir).sort() : []) {
  const text = readFileSync(join(dir, name), "utf8");
  if (name.endsWith(".json")) {
    const r = JSON.parse(text);
    passed += r.numPassedTests ?? 0;
    failed += (r.numFailedTests ?? 0) + (r.numRuntimeErrorTestSuites ?? 0);
    skipped += (r.numPendingTests ?? 0) + (r.numTodoTests ?? 0);
    // A suite file that failed to load shows as a failed file with no failed test in it.
    for (const f of r.testResults ?? []) if (f.status === "failed" && (f.assertionResults ?? []).length === 0) failed += 1;
  } else if (name.endsWith(".xml")) {
    for (const m of text.matchAll(/<testsuite\b([^>]*)>/g)) {
      const attr = (k) => Number((m[1].match(new RegExp(`\\b${k}="(\\d+)"`)) ?? [])[1] ?? 0);
      const t = attr("tests"), f = attr("failures") + attr("errors"), s = attr("skipped") + attr("disabled");
      passed += t - f - s; failed += f; skipped += s;
    }
  }
}
// A suite that was expected but wrote no result counts as one failure, never as silence.
failed += missing.length;
for (const m of missing) console.log(`no results from ${m}`);
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ""}`);
process.exit(failed > 0 ? 1 : 0);
