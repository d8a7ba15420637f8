// The hand-written evaluation documents: each file is one document written and labelled by hand,
// every identifying span marked in place as [[kind:text]]. The marks are taken out on loading, so
// the gold spans sit exactly where the text has them.
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import type { EvalDocument } from "../corpus";
import type { GoldSpan, SlotCategory } from "../corpus/render";

/** The short kinds the files use, and the category each stands for. */
const KINDS: Record<string, SlotCategory> = {
  p: "person",
  c: "company",
  a: "address",
  pc: "postcode",
  e: "email",
  t: "phone",
  iban: "iban",
  card: "card",
  ssn: "ssn",
  ni: "ni",
  vat: "vat",
  pp: "passport",
  lic: "licence",
  dob: "dob",
  ref: "reference",
  ok: "ok",
};

const MARK = /\[\[([a-z]+):([^\]]*?)\]\]/g;

/** One file's text with its marks taken out, and the spans they marked. */
export function parseMarked(id: string, marked: string): { text: string; gold: GoldSpan[] } {
  let text = "";
  const gold: GoldSpan[] = [];
  let at = 0;
  for (const m of marked.matchAll(MARK)) {
    const cat = KINDS[m[1]];
    if (!cat) throw new Error(`${id}: unknown kind "${m[1]}" in ${m[0]}`);
    text += marked.slice(at, m.index);
    gold.push({ start: text.length, end: text.length + m[2].length, cat, text: m[2] });
    text += m[2];
    at = m.index + m[0].length;
  }
  text += marked.slice(at);
  if (text.includes("[[") || text.includes("]]")) throw new Error(`${id}: a mark is not closed`);
  return { text, gold };
}

const here = dirname(fileURLToPath(import.meta.url));

/** "tuning": the documents the finders were adjusted on; "heldout": written alongside, never tuned on. */
export function handwrittenDocuments(half: "tuning" | "heldout"): EvalDocument[] {
  const folder = join(here, half);
  return readdirSync(folder)
    .filter((f) => f.endsWith(".txt"))
    .sort()
    .map((f) => {
      const id = `hand-${half}/${f.replace(/\.txt$/, "")}`;
      const { text, gold } = parseMarked(id, readFileSync(join(folder, f), "utf8"));
      return {
        id,
        split: half === "tuning" ? "tuning" : "heldout",
        template: f.replace(/^\d+-|\.txt$/g, ""),
        clean: !gold.some((g) => g.cat !== "ok"),
        text,
        gold,
      };
    });
}
