// Compute cost of the strip pipeline with an instant scripted model, and the worst case of each
// pattern finder on 1 MB of adversarial text. Figures are printed, never asserted.
import { it } from "vitest";
import { MB, fill, loadText, pagesOf, timed, timedAsync, timingText, worstInputLines } from "./benchKit";
import {
  findCapitalisedRuns,
  findDefinedTerms,
  findMarkedNames,
  findStreetAddresses,
  gatherRailCandidates,
} from "../src/strip/rails";
import { markBoilerplate, scoreSuspicion } from "../src/strip/scorer";
import { stripDocument } from "../src/strip/pipeline/stripDocument";
import { scriptedModel, type ScriptedModelScript } from "../src/strip/pipeline/scriptedModel";

const FIRST = ["Mira", "Jon", "Priya", "Tomas", "Aiko", "Farid", "Lena", "Oscar", "Ines", "Ravi"];
const LAST = ["Vos", "Lee", "Raman", "Novak", "Tanaka", "Haddad", "Berg", "Silva", "Moreau", "Iyer"];
const FIRMS = ["Acme Widget Holdings", "Harbour Lane Capital", "Blue Fern Logistics", "Kestrel Analytics", "Orchid Bay Foods"];
const PAGE_CHARS = 3000;

function person(i: number): string {
  return `${FIRST[i % FIRST.length]} ${LAST[Math.floor(i / FIRST.length) % LAST.length]}`;
}

/** A page of agreement prose: clauses naming people, firms, addresses, e-mail, phone and account numbers. */
function page(n: number): string {
  const lines: string[] = [];
  let i = n * 7;
  while (lines.join("\n").length < PAGE_CHARS) {
    const who = person(i);
    const firm = FIRMS[i % FIRMS.length];
    lines.push(
      `${n + 1}.${lines.length + 1} ${who} of ${firm} Pte. Ltd. (the “Supplier”) shall deliver the Goods to ` +
        `${10 + (i % 80)} Harbour Street, Springfield within ten Business Days. Notices go to ` +
        `${who.toLowerCase().replace(" ", ".")}@example.org or +65 6${String(100 + (i % 899))} ${String(1000 + i).slice(-4)}; ` +
        `invoices cite account ACC-${String(10000 + i)} and serial SE0606${String(i % 100).padStart(2, "0")}-001.`,
      "",
    );
    i += 1;
  }
  return lines.join("\n");
}

function scriptFor(): ScriptedModelScript {
  const people = Array.from({ length: FIRST.length * LAST.length }, (_, i) => person(i));
  return {
    wide: [...people.map((p) => ["PERSON", p] as const), ...FIRMS.map((f) => ["COMPANY", f] as const)],
    classify: Object.fromEntries([...people.map((p) => [p, "person"]), ...FIRMS.map((f) => [f, "company"])]),
    residue: [],
  };
}

it("pipeline compute time with an instant model", async () => {
  const script = scriptFor();
  const rows: string[] = [];
  for (const pages of [10, 100, 300]) {
    const text = pagesOf(page, pages);
    const model = scriptedModel(script);
    const run = await timedAsync(() => stripDocument(text, model.complete));
    const byKind = { span: 0, classify: 0, residue: 0 };
    for (const call of model.calls) byKind[call.kind] += 1;
    rows.push(
      `${String(pages).padStart(4)} pages  ${String(text.length).padStart(9)} units  ` +
        `${timingText(run)}  ${String(model.calls.length).padStart(5)} model calls ` +
        `(sweep ${byKind.span}, classify ${byKind.classify}, residue ${byKind.residue})  ${run.result.table.length} table rows`,
    );
  }
  console.log(`strip pipeline, scripted instant model, ${loadText()}\n` + rows.join("\n"));
});

const ADVERSARIAL: Record<string, string> = {
  "capitalised words": fill("Aaaa Bbbb Cccc Dddd "),
  "capitals, no spaces": fill("A"),
  "letters, no spaces": fill("a"),
  "camel letters, no spaces": fill("aaaaaaaaaB"),
  digits: fill("1234567890"),
  "®": fill("®"),
  "capitals then a late ®": fill("A").slice(0, MB - 3) + " a®",
  "capitalised words, late ®": fill("Aaaa Bbbb ").slice(0, MB - 4) + " x ®",
  "numbered capitalised words": fill("1 Aaa Bbb Ccc Ddd Eee "),
  "periods inside one word": "A" + ".".repeat(MB - 2) + "b",
  "open parenthesis and spaces": "(" + " ".repeat(MB - 1),
  "serial-like hyphen groups": "AB1234" + fill("-1234").slice(0, MB - 7) + "x",
  "digits, no spaces, then Dr.": fill("9") + " Dr. Vos",
};

it("finders on 1 MB of adversarial text", () => {
  const finders: Record<string, (text: string) => unknown> = {
    findDefinedTerms,
    findStreetAddresses,
    findMarkedNames,
    findCapitalisedRuns,
    gatherRailCandidates,
    scoreSuspicion: (text) => scoreSuspicion(text),
    markBoilerplate: (text) => markBoilerplate([{ span: text, cls: "COMPANY", src: "span", tag: "[Company1]" }]),
  };
  const lines = worstInputLines(finders, ADVERSARIAL);
  // The boilerplate form with a long run of trailing-class letters not at the end.
  const sRun = "S" + "s".repeat(MB - 2) + "x";
  const sRunTiming = timed(() => markBoilerplate([{ span: sRun, cls: "COMPANY", src: "span", tag: "[Company1]" }]));
  lines.push(`${"markBoilerplate".padEnd(22)} long s-run ${timingText(sRunTiming)}`);
  console.log(`finders, 1 MB adversarial inputs (worst input per finder), ${loadText()}\n` + lines.join("\n"));
});
