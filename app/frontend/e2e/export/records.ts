// Document records in the shapes the shell holds after detection and review.
import type { RecordJson } from "./exportHarness";

let keys = 0;
export function row(text: string, tag: string, extra: Record<string, unknown> = {}): RecordJson {
  return { key: `e${++keys}`, text, tag, cat: "person", prov: "one pass", occ: 1, status: "confirmed", ...extra };
}

export const ignored = (text: string, tag: string) => row(text, tag, { dead: true, status: "ignored" });
export const boilerplate = (text: string, tag: string) => row(text, tag, { dead: true, junk: true, status: "pending", cat: "term" });

export const MINUTES = "Mira Vos met Acme Widget Ltd in Delft. Mira signed for Vos; the Effective Date is in May.";

let ids = 100;
export function doc(extra: RecordJson = {}): RecordJson {
  return {
    id: String(++ids),
    name: "Minutes.final.txt",
    badge: "TXT",
    state: "ready",
    statusLabel: "Read",
    text: MINUTES,
    entities: [row("Mira Vos", "[Person1]"), row("Acme Widget Ltd", "[Company1]", { cat: "org" })],
    reviewed: true,
    ...extra,
  };
}

/** `MINUTES` with both kept rows masked. */
export const MINUTES_RED = "[Person1] met [Company1] in Delft. Mira signed for Vos; the Effective Date is in May.";
