import type { ExportFacts } from "./facts";
import type { ExportRecord } from "./exportRecord";

/** The re-identification key as tab-separated lines: tag, tab, original text; one per kept row. */
export function buildNameKeyText(_record: ExportRecord, facts: ExportFacts): string {
  return facts.kept.map((row) => `${row.tag}\t${row.text}`).join("\n");
}

/** The re-identification key as JSON, two-space indented, non-ASCII written as itself. */
export function buildNameKeyJson(record: ExportRecord, facts: ExportFacts): string {
  const key = {
    WARNING: "This is the re-identification key. NEVER ship it with the redacted document.",
    source: record.name,
    // Undefined members drop out of the written object, which is what "left out" asks.
    entities: facts.kept.map((row) => ({
      tag: row.tag,
      original: row.text,
      cls: row.cls || row.cat || undefined,
      src: row.src || row.prov || undefined,
    })),
  };
  return JSON.stringify(key, null, 2);
}
