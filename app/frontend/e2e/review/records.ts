import type { RecordJson, RowJson } from "./reviewHarness";

let next = 0;

/** A ready, non-sample record with the given text and rows, as the shell would hold it after a read. */
export function record(text: string, entities: Array<Partial<RowJson> & { key: string; text: string }>, extra: RecordJson = {}): RecordJson {
  next += 1;
  return {
    id: `t${next}-${Math.random().toString(36).slice(2)}`,
    name: "test.txt",
    badge: "TXT",
    state: "ready",
    statusLabel: "Redacted",
    words: text.split(/\s+/).filter(Boolean).length,
    text,
    entities: entities.map((e) => ({ tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed", ...e })),
    suspects: [],
    ...extra,
  };
}
