// Business pages of our own making for the OCR evaluation, made afresh from a seed: contract prose
// naming people and companies drawn from wide pools, each page set in one of the standard faces
// (sans, serif, typewriter) at its own size, so that no single name or face decides the figures.
import { PDFDocument, StandardFonts, type PDFFont } from "pdf-lib";
import { pick, seeded } from "../corpus/values";

const FIRST = [
  "Jonas", "Yvette", "Wendell", "Tamsin", "Fatima", "Avery", "Quentin", "Joaquim", "Vera", "Takumi",
  "Priya", "Oskar", "Leila", "Margaret", "Dmitri", "Anne-Marie", "Kwame", "Siobhan", "Yusuf", "Ingrid",
  "Wojciech", "Tobias", "Ximena", "Padraig", "Hyun-woo", "Beatrix", "Zanele", "Felipe", "Gwendolyn", "Rafael",
];
const LAST = [
  "Pettersen", "Wyatt", "Tavares", "Yoshida", "Fairweather", "McAllister", "Vasquez", "Achterberg", "Okafor",
  "Lindqvist", "Halvorsen", "Raman", "Quist", "Kowalczyk", "Thorne", "Van Dyke", "Abernathy", "Nakamura",
  "Fitzgerald", "Villeneuve", "Ptolemy", "Jovanovic", "Whitcombe", "Ferreira", "Oyelaran", "Brandt",
];
const COMPANY_HEADS = [
  "Quillon", "Corvane", "Ostrel", "Harwood & Kestrel", "Brightwater", "Kallang", "Northgate", "Saltmarsh",
  "Veridian", "Ashcombe", "Tavistock", "Wyvern", "Falkirk", "Javelin", "Pemberton", "Yarrow", "Avonlea",
];
const COMPANY_KINDS = ["Freight", "Holdings", "Logistics", "Analytics", "Marine", "Capital", "Engineering", "Print Works", "Estates", "Textiles"];
const COMPANY_ENDS = ["Limited", "LLP", "Pte Ltd", "Inc.", "plc", "Group"];

/** Sentences of contract prose around person `p` and company `c`; `n` varies the figures. */
const SENTENCES: Array<(p: string, c: string, n: number) => string> = [
  (p, c) => `This agreement is made between ${c} and ${p}, acting for itself.`,
  (p, c, n) => `${p} shall deliver the goods to ${c} within ${n + 10} business days.`,
  (_p, c, n) => `Invoice ${4100 + n} was issued by ${c} on 3 March 2025 for the sum of ${n + 1},450.00.`,
  (p) => `Notices go to ${p} at the address given in the schedule to this agreement.`,
  (_p, c) => `Each party keeps the other's information confidential, and ${c} may not assign it.`,
  (p, _c, n) => `Clause ${n + 2}. Payment is due thirty days after ${p} receives a correct invoice.`,
  () => `The term runs for two years and renews unless either party gives written notice.`,
  (p, c) => `Signed for ${c} by ${p}, in the presence of the witness named below.`,
];

/** The three standard faces a page may be set in, with the sizes letters and contracts use. */
const FACES = [
  { font: StandardFonts.Helvetica, label: "sans", sizes: [10, 11, 12] },
  { font: StandardFonts.TimesRoman, label: "serif", sizes: [11, 12] },
  { font: StandardFonts.Courier, label: "typewriter", sizes: [10, 11] },
] as const;

export interface ScanPage {
  /** The page's lines as set, wrapped to the text width. */
  lines: string[];
  /** Every person and company named on the page. */
  names: string[];
  /** "serif 11 pt" */
  face: string;
  font: StandardFonts;
  size: number;
}

/** Two distinct draws of `make`. */
function two(next: () => number, make: () => string): [string, string] {
  const first = make();
  let second = make();
  while (second === first) second = make();
  return [first, second];
}

const PAGE = { width: 612, height: 792, margin: 72 };

/** Words of `text` wrapped into lines no wider than the text column. */
function wrap(text: string, font: PDFFont, size: number): string[] {
  const width = PAGE.width - 2 * PAGE.margin;
  const lines: string[] = [];
  let line = "";
  for (const word of text.split(" ")) {
    const candidate = line === "" ? word : `${line} ${word}`;
    if (line !== "" && font.widthOfTextAtSize(candidate, size) > width) {
      lines.push(line);
      line = word;
    } else line = candidate;
  }
  if (line !== "") lines.push(line);
  return lines;
}

/**
 * `count` pages, each naming two people and two companies drawn from the pools with `seed`, set in
 * a face and size of their own: three paragraphs of about six sentences each.
 */
export async function scanCorpus(count: number, seed: number): Promise<{ pages: ScanPage[]; pdf: Uint8Array }> {
  const next = seeded(seed);
  const doc = await PDFDocument.create();
  const fonts = new Map<StandardFonts, PDFFont>();
  for (const face of FACES) fonts.set(face.font, await doc.embedFont(face.font));
  const pages: ScanPage[] = [];
  for (let n = 0; n < count; n++) {
    const face = FACES[n % FACES.length]!;
    const size = pick(next, face.sizes);
    const font = fonts.get(face.font)!;
    const people = two(next, () => `${pick(next, FIRST)} ${pick(next, LAST)}`);
    const companies = two(next, () => `${pick(next, COMPANY_HEADS)} ${pick(next, COMPANY_KINDS)} ${pick(next, COMPANY_ENDS)}`);
    const lines: string[] = [];
    for (let paragraph = 0; paragraph < 3; paragraph++) {
      const sentences = Array.from({ length: 6 }, (_, i) => {
        const k = paragraph * 6 + i;
        return SENTENCES[(k + n) % SENTENCES.length]!(people[k % 2]!, companies[(k >> 1) % 2]!, n + k);
      });
      if (paragraph > 0) lines.push("");
      lines.push(...wrap(sentences.join(" "), font, size));
    }
    const page = doc.addPage([PAGE.width, PAGE.height]);
    const leading = size * 1.35;
    lines.forEach((text, i) => {
      if (text !== "") page.drawText(text, { x: PAGE.margin, y: PAGE.height - PAGE.margin - leading * i, size, font });
    });
    pages.push({ lines, names: [...people, ...companies], face: `${face.label} ${size} pt`, font: face.font, size });
  }
  return { pages, pdf: await doc.save() };
}
