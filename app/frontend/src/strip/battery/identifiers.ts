import { Finds, type FinderPattern } from "./collect";
import { XBRL_STANDARD_PREFIXES } from "./wordLists";

// Registration, tax, court, filing and citation numbers, tickers and form names, in this order.
const IDENTIFIERS: readonly FinderPattern[] = [
  { pattern: /\b\d{2}-\d{7}\b/g, needs: "-" },
  { pattern: /\b\d{3}-\d{2}-\d{4}\b/g, needs: "-" },
  { pattern: /\b\d{3}-\d{6}\b/g, needs: "-" },
  /\b\d{8,9}[A-Z]\b/g,
  { pattern: /\((?:NASDAQ|Nasdaq|NYSE|AMEX|SGX|LSE|ASX|OTC[A-Z]*|Pink\s+Sheets)\s*:\s*[A-Z0-9.]{1,8}\)/g, needs: ":" },
  { pattern: /\b\d{2}\/\d{3},\d{3}\b/g, needs: "/" },
  { pattern: /\bPCT\/[A-Z]{2}\d{4}\/\d{6}\b/g, needs: "PCT/" },
  { pattern: /\b\d{4}-\d{6}\b/g, needs: "-" },
  { pattern: /\bPCAOB\s+(?:ID\s+)?(?:No\.?:?\s*)?\d{3,5}\b/gi, needs: /pcaob/i },
  { pattern: /\b(?:Commission\s+)?File\s+(?:No\.?|Number)[:\s]*\d{1,3}-\d{4,6}\b/gi, needs: /file/i },
  { pattern: /\b\d-\d{7}-\d\b/g, needs: "-" },
  /\b\d{1,4}\s+(?:F\.\s?(?:2d|3d|4th)|U\.S\.|S\.\s?Ct\.|F\.\s?Supp\.\s?(?:2d|3d)?)\s+\d{1,5}\b/g,
  { pattern: /\[\d{4}\]\s+SG[A-Z]{2,4}\s+\d{1,5}\b/g, needs: "SG" },
  { pattern: /\b(?:Civil\s+Appeal|Originating\s+(?:Claim|Summons|Application)|Suit|Bill\s+of\s+Costs)\s+No\.?\s+\d{1,5}\s+of\s+\d{4}\b/gi, needs: /appeal|originating|suit|bill/i },
  { pattern: /\b(?:HC|CA|AD|DC|MC)\/(?:OC|OA|OS|SUM|RA|RAS|SIC|S|CA)\s*\d{1,5}\/\d{4}\b/g, needs: "/" },
  { pattern: /\bRegistrar['’]s\s+Appeals?\s+Nos?\.?\s+\d{1,5}(?:\s+and\s+\d{1,5})?\s+of\s+\d{4}\b/gi, needs: /registrar/i },
  { pattern: /\bFR\s+Doc\.\s*\d{4}-\d{4,6}\b/g, needs: "FR Doc." },
  { pattern: /\b\d{1,3}\s+FR\s+\d{3,6}\b/g, needs: "FR" },
  { pattern: /\b\d{1,3}\s+CFR\s+\d{1,4}(?:\.\d{1,4}(?:-\d{1,3})?)?\b/g, needs: "CFR" },
  { pattern: /\b\d{1,3}\s+U\.S\.C\.\s+\d{1,6}[a-z]?\b/g, needs: "U.S.C." },
  { pattern: /\bPub\.\s*L\.\s*\d{2,3}-\d{1,4}\b/g, needs: "Pub." },
  { pattern: /\bBILLING\s+CODE\s+[\dA-Z-]{4,12}\b/g, needs: "BILLING" },
  { pattern: /\b\d{1,3}\s+Statutes\s+at\s+Large,?\s+\d{1,5}\b/gi, needs: /statutes/i },
  { pattern: /\bFORM\s+\d{1,2}-[A-Z]{1,3}(?:\/A)?\b/gi, needs: /form/i },
  { pattern: /\b(?:NYSE|NASDAQ|Nasdaq|AMEX|LSE|SGX|ASX):\s?[A-Z]{1,6}(?:\.[A-Z]{1,3})?\b/g, needs: ":" },
  { pattern: /\b[A-Z]{2,4}\/\d{4,9}-\d{3,9}(?:\/\d{4,12}v\d{1,3})?\b/g, needs: "/" },
  { pattern: /\b[a-z]{2,6}-\d{8}\b/g, needs: "-" },
];

// The prefix is bounded to 64 characters, so a long hyphenated run is not rescanned from each word.
const XBRL_ENDING = /Member|Axis|Domain/;
const XBRL_MEMBER = /\b([A-Za-z][A-Za-z0-9-]{0,63}):([A-Za-z0-9.]+(?:Member|Axis|Domain))\b/g;

/** Identifiers whose shape gives them away (matches kept as found, not trimmed). */
export function findIdentifiers(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, IDENTIFIERS, false);
  return finds.list;
}

/** XBRL member, axis and domain names under a company's own prefix. */
export function findXbrlMembers(text: string): string[] {
  const finds = new Finds();
  if (!XBRL_ENDING.test(text)) return finds.list;
  for (const m of text.matchAll(XBRL_MEMBER)) {
    if (!XBRL_STANDARD_PREFIXES.has(m[1].toLowerCase())) finds.add(m[0]);
  }
  return finds.list;
}
