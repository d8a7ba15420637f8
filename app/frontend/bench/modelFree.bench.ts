// Detection without an engine: the whole pipeline with model calls that fail at once on 10, 100 and
// 300 pages of business text, and each model-free finder's worst case on 1 MB of adversarial text.
// Figures are printed, never asserted.
import { it } from "vitest";
import { fill, loadText, pagesOf, timedAsync, timingText, worstInputLines } from "./benchKit";
import {
  collectFinds,
  findCards,
  findCuedIdentifiers,
  findEmails,
  findIbans,
  findNames,
  findNiNumbers,
  findPhones,
  findPostcodes,
  findSsns,
  findStreetLines,
  findVatNumbers,
  runModelFreeFinders,
} from "../src/strip/finders";
import { stripDocument } from "../src/strip/pipeline/stripDocument";

const PEOPLE = ["Harriet Olusegun", "Tobias Wrenfield", "Priyanka Sundaram", "Callum O'Neill", "Pieter van der Berg", "José Álvarez-García"];
const FIRMS = ["Harrowgate Logistics Ltd", "Pemberton & Vale LLP", "Castellan Insurance plc", "Brightwater Analytics, Inc."];
const STREETS = ["14 Larkspur Close, Harrow HA2 7QT", "3 Cobden Mews, Leeds LS6 2HX", "2200 Mission Street, Suite 400, San Francisco, CA 94110"];
const PAGE_CHARS = 3000;

/** A page of letter and contract prose with names, addresses, numbers, and plain clauses between them. */
function page(n: number): string {
  const parts: string[] = [];
  let i = n * 5;
  while (parts.join("\n\n").length < PAGE_CHARS) {
    const who = PEOPLE[i % PEOPLE.length];
    const firm = FIRMS[i % FIRMS.length];
    parts.push(
      `${n + 1}.${parts.length + 1} ${who} of ${firm}, ${STREETS[i % STREETS.length]}, shall pay the Charges within thirty (30) days ` +
        `of each invoice to account ${String(41234567 + i)}, sort code 40-11-62. Notices go to Ms ${who.split(" ").pop()} on ` +
        `020 7946 0${String(100 + (i % 899)).padStart(3, "0")} or notices@example.org, quoting policy number PLY-${String(10000 + i)}-04. ` +
        `The Supplier warrants that the Services will be performed with reasonable skill and care in accordance with Schedule 2.`,
    );
    i += 1;
  }
  return parts.join("\n\n");
}

it("no-engine pipeline compute time", async () => {
  const rows: string[] = [];
  for (const pages of [10, 100, 300]) {
    const text = pagesOf(page, pages);
    const run = await timedAsync(() => stripDocument(text, null));
    rows.push(`${String(pages).padStart(4)} pages  ${String(text.length).padStart(9)} units  ${timingText(run)}  ${run.result.table.length} table rows`);
  }
  console.log(`strip pipeline without an engine (model-free), ${loadText()}\n` + rows.join("\n"));
});

const ADVERSARIAL: Record<string, string> = {
  "capitalised words": fill("Aaaa Bbbb Cccc Dddd "),
  "given names and particles": fill("Harriet van der de la "),
  "honorifics": fill("Mr Ms Dr. "),
  "capitals, no spaces": fill("A"),
  "letters, no spaces": fill("a"),
  digits: fill("1234567890"),
  "spaced digits": fill("1 2 3 4 "),
  "digit groups of four": fill("4111 "),
  "hyphenated digits": fill("123-45-"),
  "IBAN-like groups": fill("GB82 WEST "),
  "postcode-like": fill("SW1A 1AA "),
  "street-like": fill("12 Aaa Bbb "),
  "company words without suffix": fill("Aaa Bbb & "),
  "cue words": fill("account number policy no. passport "),
  "plus signs and digits": fill("+44 (0)"),
  "commas and digits": fill("1,2,"),
  "at signs": fill("a@"),
  "dotted words": fill("a.b."),
};

it("model-free finders on 1 MB of adversarial text", () => {
  const finders: Record<string, (text: string) => unknown> = {
    findPhones,
    findIbans,
    findCards,
    findSsns,
    findNiNumbers,
    findVatNumbers,
    findCuedIdentifiers,
    findPostcodes,
    findStreetLines,
    findEmails,
    findNames,
    collectFinds,
    runModelFreeFinders,
  };
  const lines = worstInputLines(finders, ADVERSARIAL);
  console.log(`model-free finders, 1 MB adversarial inputs (worst input per finder), ${loadText()}\n` + lines.join("\n"));
});
