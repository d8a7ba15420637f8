// Business pages of our own making for the OCR evaluation: each line is plain contract prose with
// the names of people and companies in it, so recall and the names can be checked page by page.
import { makePdf, textPage } from "../../fixtures/pdf/pdfFixtures";

const PEOPLE = ["Margaret Hollis", "Ada Quist", "Tobias Wrenfield", "Priya Raman", "Oskar Lindqvist", "Helen Achterberg", "Daniel Okafor", "Mira Halvorsen", "Jonas Pettersen", "Leila Farouk"];
const COMPANIES = ["Quillon Freight Limited", "Corvane Holdings", "Ostrel Logistics", "Harwood & Kestrel LLP", "Brightwater Analytics", "Kallang Marine Services", "Northgate Capital", "Saltmarsh Engineering", "Veridian Print Works", "Ashcombe Estates"];

const LINES: Array<(p: string, c: string, n: number) => string> = [
  (p, c) => `This agreement is made between ${c} and ${p}, acting for itself.`,
  (p, c, n) => `${p} shall deliver the goods to ${c} within ${n + 10} business days.`,
  (_p, c, n) => `Invoice ${4100 + n} was issued by ${c} on 3 March 2025 for the sum of 1,${n}50.00.`,
  (p) => `Notices go to ${p} at the address given in the schedule to this agreement.`,
  (_p, c) => `Each party keeps the other's information confidential, and ${c} may not assign it.`,
  (p, _c, n) => `Clause ${n + 2}. Payment is due thirty days after ${p} receives a correct invoice.`,
  () => `The term runs for two years and renews unless either party gives written notice.`,
  (p, c) => `Signed for ${c} by ${p}, in the presence of the witness named below.`,
];

export interface ScanPage {
  lines: string[];
  names: string[];
}

/** `count` pages of about twenty lines each, every page naming two people and two companies. */
export function scanCorpus(count: number): ScanPage[] {
  const pages: ScanPage[] = [];
  for (let n = 0; n < count; n++) {
    const people = [PEOPLE[n % PEOPLE.length]!, PEOPLE[(n + 3) % PEOPLE.length]!];
    const companies = [COMPANIES[n % COMPANIES.length]!, COMPANIES[(n + 5) % COMPANIES.length]!];
    const lines: string[] = [];
    for (let i = 0; i < 20; i++) lines.push(LINES[(i + n) % LINES.length]!(people[i % 2]!, companies[(i >> 1) % 2]!, n + i));
    pages.push({ lines, names: [...people, ...companies] });
  }
  return pages;
}

export function corpusPdf(pages: ScanPage[]): Promise<Uint8Array> {
  return makePdf({ pages: pages.map((page) => textPage(page.lines)) });
}
