// Firms named without a legal form, as running text names them ("the courier from Larchfield Freight",
// "Pennine Textiles", "Kemptown Surgery"): capitalised words ending in a word of trade. At least one
// word before the trade word must be the firm's own (not a role, heading or document word), so
// "Customer Services" and "Quality Manager" stay words.
import { isGivenName } from "./givenNames";
import { isNonNameWord } from "./wordLists";
import type { Find } from "./types";

/** Words that end a firm's name in the trades business documents come from (compared as written). */
const TRADE_WORDS = `Freight Logistics Broadband Foods Textiles Motors Autos Insurance Assurance Bank Water Energy Housing
Lettings Partners Analytics Engineering Solutions Software Supplies Merchants Hydraulics Couriers Security Exhibitions
Print Printing Retreats Practice Surgery Clinic Infirmary Hospital Hospice Cargo Distribution Assessors Consulting
Consultants Technologies Telecom Networks Airlines Airways Shipping Marine Aquaculture Haulage Removals Catering
Bakery Deli Pharmacy Dental Opticians Accountants Solicitors Estates Properties Homes Developments Recruitment
Talent Marketing Media Studios Design Construction Builders Joinery Plumbing Electrical Transport Cleaning
Interiors Furniture Realty Investments Management Services Systems Labs Laboratories Brewery Distillery Dairy Farms
Nurseries Garages Tyres Scaffolding Roofing Glazing Fabrications Metalworks Plastics Packaging Chemicals Pharma
Travel Tours Coaches Taxis Cars Vans Hire Rentals Storage Warehousing Express Parcels Post Mobile Digital Labs
Ventures Agency Associates Brothers Sons Trading Imports Exports Wholesale Retail Outfitters Boutique Salon Spa
Fitness Gym Motors Automotive Medical Veterinary Orthodontics Physiotherapy Pharmacy Chemists Optometrists`
  .split(/\s+/)
  .filter(Boolean);
const TWO_WORD_TRADES = ["Building Society", "Medical Centre", "Veterinary Centre", "Health Centre", "Dental Centre", "Garden Centre", "Retail Park", "Credit Union"];

const TRADE = new Set(TRADE_WORDS);
const PLACE_WORDS = new Set("royal north south east west central new old great greater upper lower national st saint mount port".split(" "));
const WORD = "\\p{Lu}[\\p{Ll}\\p{M}'’-]*(?:\\p{Lu}[\\p{Ll}\\p{M}]+)?";
const TRADE_RUN = new RegExp(
  `(?<![\\p{L}\\p{N}'’-])((?:${WORD}[ \\t]){1,4})(${TWO_WORD_TRADES.join("|")}|${[...TRADE].join("|")})(?![\\p{L}\\p{N}'’-])`,
  "gu",
);

/** The same in capitals, as letterheads and statements print it ("NORTHSTAR CARD SERVICES"). */
const CAPS_TRADE_RUN = new RegExp(
  `(?<![\\p{L}\\p{N}'’-])((?:\\p{Lu}[\\p{Lu}'’-]+[ \\t]){1,4})(${[...TWO_WORD_TRADES, ...TRADE].map((w) => w.toUpperCase()).join("|")})(?![\\p{L}\\p{N}'’-])`,
  "gu",
);
/** "Công ty TNHH Gốm Sứ Minh Long": a Vietnamese legal form opens the name. */
const VIETNAMESE_FORM = /Công ty (?:TNHH|Cổ phần|CP)(?:[ \t]+\p{Lu}[\p{L}\p{M}]*){1,6}/gu;

export function findTradeNames(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(VIETNAMESE_FORM)) out.push({ start: m.index, end: m.index + m[0].length, cls: "COMPANY", kind: "company" });
  for (const m of text.matchAll(CAPS_TRADE_RUN)) {
    const words = m[1].trim().split(/[ \t]+/);
    if (words.every((w) => isNonNameWord(w))) continue;
    let k = 0;
    while (k < words.length - 1 && isNonNameWord(words[k]) && !PLACE_WORDS.has(words[k].toLowerCase())) k += 1;
    const start = m.index + m[1].indexOf(words[k]);
    out.push({ start, end: m.index + m[0].length, cls: "COMPANY", kind: "company" });
  }
  for (const m of text.matchAll(TRADE_RUN)) {
    const words = m[1].trim().split(/[ \t]+/);
    let k = 0;
    // Leading words of the sentence or heading ("The", "Dear", "Customer") are not the firm's.
    while (k < words.length && (isNonNameWord(words[k]) || TRADE.has(words[k]))) k += 1;
    // Place words that open a firm's name stay with it: "Royal Victoria Infirmary", "North Wales Water".
    while (k > 0 && k < words.length && PLACE_WORDS.has(words[k - 1].toLowerCase())) k -= 1;
    const own = words.slice(k);
    if (own.length === 0) continue;
    // "Sharon Hollins Engineering" is rare; "Dear Sharon Insurance" is no firm: a lone given name is not enough.
    if (own.length === 1 && isGivenName(own[0])) continue;
    const offset = words.slice(0, k).reduce((n, w) => n + w.length, 0);
    const lead = m[1].slice(0, m[1].indexOf(own[0], offset));
    const start = m.index + lead.length;
    out.push({ start, end: m.index + m[0].length, cls: "COMPANY", kind: "company" });
  }
  return out;
}
