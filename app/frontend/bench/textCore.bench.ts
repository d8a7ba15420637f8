// Speed of the text core on a ~1 MB business text with 500 entity rows: renderRedacted (recomputed on
// every review decision), the structural battery, and the straightforward one-scan-per-row masking,
// each against the floor of one plain scan of the same text. Prints figures, asserts nothing.
import { it } from "vitest";
import { fmt, median, repeatTo } from "./timing";
import { highlightNeedles } from "../src/shell/review/highlight";
import { runStructuralBattery } from "../src/strip/battery";
import {
  applyPatternRules,
  maskIntervalsReference,
  renderFromIntervals,
  renderRedacted,
  substituteSpans,
  type MaskRow,
} from "../src/strip/text";

let state = 4242;
// mulberry32: small, seeded, and uniform in its low bits too.
const rand = (n: number): number => {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) % n;
};
const pick = <T>(list: readonly T[]): T => list[rand(list.length)];

const FIRST = ["Mira", "Jonas", "Aisha", "Wei", "Priya", "Tomas", "Elena", "Kwame", "Sofia", "Daniel", "Hana", "Omar"];
const LAST = ["Vos", "Tan", "Okafor", "Lindqvist", "Moreau", "Chen", "Haddad", "Novak", "Reyes", "Bauer", "Ito", "Singh"];
const ORG_A = ["Acme", "Borealis", "Cinder", "Delta", "Everline", "Fjord", "Granite", "Halcyon", "Ironbark", "Juniper"];
const ORG_B = ["Widget", "Logistics", "Capital", "Robotics", "Foods", "Maritime", "Analytics", "Textiles"];
const ORG_C = ["Holdings", "Pte Ltd", "Inc.", "Group", "LLC", "Partners"];
const STREETS = ["Harbour Road", "Maple Avenue", "Orchard Street", "Kings Way", "Canal Place"];
const FILLER = (
  "the agreement shall remain in force until terminated by either party with thirty days written notice " +
  "pursuant to clause and the schedule attached hereto invoices are payable within net days of receipt " +
  "the supplier warrants that the goods conform to the agreed description and are free from defects " +
  "confidential information disclosed under this agreement shall not be used for any other purpose " +
  "quarterly revenue grew while operating costs declined owing to improved procurement and logistics"
).split(" ");

function makeRows(count: number): MaskRow[] {
  const rows: MaskRow[] = [];
  const seen = new Set<string>();
  const counters: Record<string, number> = {};
  while (rows.length < count) {
    const kind = rand(5);
    let text: string;
    let label: string;
    let cls: string;
    if (kind === 0 || kind === 1) {
      text = `${pick(FIRST)} ${pick(LAST)}${rand(3) === 0 ? "-" + pick(LAST) : ""}`;
      label = "Person";
      cls = "PERSON";
    } else if (kind === 2) {
      text = `${pick(ORG_A)} ${pick(ORG_B)} ${pick(ORG_C)}${rand(2) ? " " + (100 + rand(900)) : ""}`;
      label = "Company";
      cls = "COMPANY";
    } else if (kind === 3) {
      text = `${1 + rand(400)} ${pick(STREETS)}`;
      label = "Address";
      cls = "ADDRESS";
    } else {
      text = `${pick(["REF", "INV", "PO", "ACCT"])}-${10000 + rand(89999)}`;
      label = "Id";
      cls = "ID";
    }
    if (seen.has(text.toLowerCase())) continue;
    seen.add(text.toLowerCase());
    counters[label] = (counters[label] ?? 0) + 1;
    rows.push({ text, tag: `[${label}${counters[label]}]`, cls, src: "span" });
  }
  return rows;
}

function makeText(rows: readonly MaskRow[], size: number): string {
  const parts: string[] = [];
  let length = 0;
  while (length < size) {
    let sentence = "";
    const words = 12 + rand(14);
    for (let i = 0; i < words; i++) {
      const r = rand(40);
      let w: string;
      if (r === 0) w = pick(rows).text;
      else if (r === 1) w = `${pick(FIRST).toLowerCase()}.${pick(LAST).toLowerCase()}@example.com`;
      else if (r === 2) w = `+65 ${6000 + rand(3999)} ${1000 + rand(8999)}`;
      else if (r === 3) w = pick(["Apple", "LinkedIn", "www.example.com", "EX-10.1", "12-3456789", "Singapore 018989"]);
      else w = pick(FILLER);
      sentence += (i === 0 ? w[0].toUpperCase() + w.slice(1) : " " + w);
    }
    sentence += rand(8) === 0 ? ".\n\n" : ". ";
    parts.push(sentence);
    length += sentence.length;
  }
  return parts.join("");
}

const ADVERSARIAL: Record<string, string> = {
  "capitalised words": "Acme Widget Holdings Mira Vos Springfield ",
  "letters without spaces": "abcdefghij",
  digits: "0123456789",
  "®": "®",
  "capitals and periods": "A.",
  "hyphenated letters": "a-",
  "dotted labels": "abcd.",
  "capitals and hyphens": "A-",
  "at signs": "a@",
  "digits and hyphens": "1-",
  "repeated tags": "[Person1] ",
  // What the search form reads another way: letter spacing, line-end breaks, small capitals, CJK digits.
  "single letters": "a ",
  "line-end hyphens": "ab-\n",
  "small capitals": "T OMAS ",
  "CJK and digits": "路 8 ",
  "minus signs and spaces": "\u2212\u00a0\u00ad",
};

it("text core on a 1 MB business text with 500 rows", () => {
  const rows = makeRows(500);
  const text = makeText(rows, 1_000_000);
  const floorPattern = /\bthe\b/g;
  const floor = median(9, () => {
    let n = 0;
    floorPattern.lastIndex = 0;
    while (floorPattern.exec(text) !== null) n++;
    return n;
  });
  const render = median(7, () => renderRedacted(text, rows));
  // Review re-renders one text, whose word index is kept; a text seen for the first time pays for it.
  let fresh = 0;
  const firstRender = median(5, () => renderRedacted(`${text} ${++fresh}`, rows));
  const battery = median(5, () => runStructuralBattery(text));
  const rules = median(5, () => applyPatternRules(text));
  const reference = median(3, () => renderFromIntervals(text, maskIntervalsReference(text, rows)));
  const entries = rows.map((r) => ({ span: r.text, tag: r.tag, cls: r.cls ?? "PERSON", src: r.src ?? "span" }));
  const worker = median(3, () => substituteSpans(text, entries));
  const forms = median(3, () => highlightNeedles(text, rows.map((r) => r.text)));
  const lines = [
    `text: ${text.length.toLocaleString("en")} UTF-16 units, ${rows.length} rows`,
    `floor (one scan of /\\bthe\\b/g)        ${fmt(floor)}      1.0×`,
    `renderRedacted (same text again)      ${fmt(render)} ${(render / floor).toFixed(1).padStart(7)}×`,
    `renderRedacted (a text seen first)    ${fmt(firstRender)} ${(firstRender / floor).toFixed(1).padStart(7)}×`,
    `runStructuralBattery                  ${fmt(battery)} ${(battery / floor).toFixed(1).padStart(7)}×`,
    `applyPatternRules (part of render)    ${fmt(rules)} ${(rules / floor).toFixed(1).padStart(7)}×`,
    `render, one full scan per row (ref.)  ${fmt(reference)} ${(reference / floor).toFixed(1).padStart(7)}×`,
    `substituteSpans (worker, once a run)  ${fmt(worker)} ${(worker / floor).toFixed(1).padStart(7)}×`,
    `highlight forms (review's original)   ${fmt(forms)} ${(forms / floor).toFixed(1).padStart(7)}×`,
  ];
  console.log(lines.join("\n"));

  let worst = { ms: 0, what: "" };
  const adversarialLines: string[] = [];
  for (const [name, unit] of Object.entries(ADVERSARIAL)) {
    const input = repeatTo(unit, 1_000_000);
    const timings: Array<[string, number]> = [
      ["renderRedacted", median(3, () => renderRedacted(input, rows))],
      ["runStructuralBattery", median(3, () => runStructuralBattery(input, { tagTails: true }))],
    ];
    for (const [fn, ms] of timings) {
      if (ms > worst.ms) worst = { ms, what: `${fn} on 1 MB of ${name}` };
    }
    adversarialLines.push(`  ${name.padEnd(24)} ${timings.map(([fn, ms]) => `${fn} ${fmt(ms)}`).join("   ")}`);
  }
  console.log(["adversarial inputs (1 MB each):", ...adversarialLines].join("\n"));
  console.log(`worst adversarial case: ${worst.what} ${fmt(worst.ms)} ${(worst.ms / floor).toFixed(1)}× the floor`);
});
