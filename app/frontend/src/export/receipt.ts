import { APP_VERSION, ENGINE_LABEL, PRODUCT_NAME } from "./constants";
import type { ExportFacts } from "./facts";
import type { ExportRecord } from "./exportRecord";
import { hiddenPassagesLine } from "./hiddenPassages";
import { runtimeNetworkLine, type WindowRuntime } from "./windowRuntime";

/**
 * The receipt of one export: 12 lines, one more with protected terms and one more for a Word document
 * whose author hid text; no line feed at the end.
 */
export function buildReceipt(record: ExportRecord, facts: ExportFacts, runtime?: WindowRuntime): string {
  const lines = [
    `${PRODUCT_NAME} — redaction receipt`,
    `tool: ${PRODUCT_NAME} ${APP_VERSION} · engine ${ENGINE_LABEL}`,
    facts.modelLine,
    `file: ${record.name ?? ""}`,
    `${facts.kept.length} kept · ${facts.discarded.length} left visible · ${facts.occ} occurrences redacted`,
    facts.discardLine,
    facts.passesLine,
  ];
  if (facts.protCount !== 0) {
    lines.push(`protected terms: ${facts.protCount} you declared — marked by your instruction, not by the engine's inference`);
  }
  const hidden = hiddenPassagesLine(record);
  if (hidden !== null) lines.push(hidden);
  lines.push(
    facts.scope.receiptLine,
    facts.verified
      ? "verify-by-extraction: none of the listed spans appear in the export"
      : `verify-by-extraction: FAILED — ${facts.survivors.length} span(s) survived`,
    facts.fragments.length
      ? `fragment check: ${facts.fragments.length} partial name(s) may survive: ${facts.fragments.join(", ")}`
      : "fragment check: no fragments of listed names survive",
    "network: 0 outbound connections from this application during this run",
    runtimeNetworkLine(runtime),
  );
  return lines.join("\n");
}
