// Account, card and identity numbers: shapes with check digits are found anywhere, the others only
// after the words that name them (a passport number is only a number until the text says so).
import { ibanValid, luhnValid } from "./checksums";
import type { Find } from "./types";

const find = (start: number, end: number, kind: string): Find => ({ start, end, cls: "ID", kind });

/** IBANs in groups of four or unbroken, kept only when the mod-97 check holds. */
export function findIbans(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(/\b[A-Z]{2}\d{2}(?: ?[A-Z0-9]{4}){2,7}(?: ?[A-Z0-9]{1,3})?\b/g)) {
    // A trailing group may belong to the next word: try the longest form first, then shorter ones.
    let raw = m[0];
    while (raw.length >= 15) {
      if (ibanValid(raw.replace(/ /g, ""))) {
        out.push(find(m.index, m.index + raw.length, "iban"));
        break;
      }
      const cut = raw.lastIndexOf(" ");
      if (cut < 0) break;
      raw = raw.slice(0, cut);
    }
  }
  return out;
}

const CARD_PREFIX = /^(?:4|5[1-5]|2[2-7]|3[47]|6(?:011|5|4[4-9])|3(?:0[0-5]|[68]))/;

/** Payment card numbers: 13 to 19 digits of a card network's range that pass the Luhn check. */
export function findCards(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(/(?<![\d.,-])\d(?:[ -]?\d){12,18}(?![\d-]|[.,]\d)/g)) {
    const digits = m[0].replace(/[ -]/g, "");
    if (CARD_PREFIX.test(digits) && luhnValid(digits) && !/^(\d)\1+$/.test(digits)) out.push(find(m.index, m.index + m[0].length, "card"));
  }
  return out;
}

/** US Social Security numbers: hyphenated anywhere, spaced only after their name. */
export function findSsns(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(/(?<![\d-])(?!000|666|9\d\d)\d{3}-(?!00)\d{2}-(?!0000)\d{4}(?![\d-])/g)) {
    out.push(find(m.index, m.index + m[0].length, "ssn"));
  }
  for (const m of text.matchAll(/\b(?:SSN|[Ss]ocial [Ss]ecurity (?:[Nn]umber|[Nn]o\.?))[:\s]{1,3}((?!000|666|9\d\d)\d{3} \d{2} \d{4})\b/g)) {
    const start = m.index + m[0].length - m[1].length;
    out.push(find(start, start + m[1].length, "ssn"));
  }
  return out;
}

/** UK National Insurance numbers: two letters of the allowed sets, six digits, a suffix A to D. */
export function findNiNumbers(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(/\b(?!BG|GB|NK|KN|TN|NT|ZZ)[A-CEGHJ-PR-TW-Z][A-CEGHJ-NPR-TW-Z] ?\d{2} ?\d{2} ?\d{2} ?[A-D]\b/g)) {
    out.push(find(m.index, m.index + m[0].length, "ni"));
  }
  return out;
}

/** Forms distinctive enough to stand alone. */
const VAT_ALONE = /\b(?:GB ?\d{3} ?\d{4} ?\d{2}(?: ?\d{3})?|NL ?\d{9} ?B ?\d{2}|ATU ?\d{8})\b/g;
/** Forms that are only a VAT number after a word naming it. */
const VAT_CUED =
  /\b(?:VAT|[Vv]at|USt-?IdNr|TVA|BTW|IVA|[Tt]ax)\b[^\n\d]{0,24}?\b((?:DE ?\d{9}|FR ?[0-9A-HJ-NP-Z]{2} ?\d{9}|IE ?\d{7}[A-W][A-I]?|IE ?\d[A-Z+*]\d{5}[A-W]|BE ?[01]\d{9}|IT ?\d{11}|ES ?[A-Z0-9]\d{7}[A-Z0-9]|PL ?\d{10}|SE ?\d{12}|DK ?\d{8}|LU ?\d{8}|PT ?\d{9}|FI ?\d{8}|\d{3} ?\d{4} ?\d{2}))\b/g;

/**
 * Any tax number after the word that names it, however its groups are spaced or dotted ("PL 7822 6134
 * 59", "NL 8531.62.207.B01", "ESB86412375"): seven to fifteen digits in groups of capitals and digits.
 */
const TAX_CUE = /\b(?:VAT|[Vv]at|TVA|BTW|NIP|CIF|NIF|IVA|P\.\s?IVA|USt-?IdNr\.?|MwSt|GST|Adószám|[Tt]ax(?: [Nn]o\.?| [Nn]umber| ID)?)\b/g;
/** What follows a tax cue up to its number: punctuation, another cue word ("NIP / VAT:"), "No.". */
const TAX_VALUE = /^(?:[^\n\dA-Z]|(?:VAT|TVA|BTW|NIP|No|Nr|ID)\b\.?){0,16}?((?:[A-Z]{2}[ ]?)?[A-Z0-9]{1,12}(?:[ .][A-Z0-9]{1,5}){0,5})/;

export function findVatNumbers(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(VAT_ALONE)) out.push(find(m.index, m.index + m[0].length, "vat"));
  for (const m of text.matchAll(VAT_CUED)) {
    const start = m.index + m[0].length - m[1].length;
    out.push(find(start, start + m[1].length, "vat"));
  }
  const taken = new Set(out.map((f) => f.start));
  for (const c of text.matchAll(TAX_CUE)) {
    const from = c.index + c[0].length;
    const m = TAX_VALUE.exec(text.slice(from, from + 60));
    if (!m) continue;
    let value = m[1];
    // Groups of letters only after the number are the next words ("NIF B26351874 TEL").
    value = value.replace(/(?:[ .][A-Z]{2,})+$/, "");
    const digits = value.match(/\d/g)?.length ?? 0;
    if (digits < 7 || digits > 15) continue;
    const start = from + m[0].length - m[1].length;
    if (taken.has(start)) continue;
    taken.add(start);
    out.push(find(start, start + value.length, "vat"));
  }
  return out;
}

const MONTH = "(?:Jan(?:uary)?|Feb(?:ruary)?|Mar(?:ch)?|Apr(?:il)?|May|June?|July?|Aug(?:ust)?|Sep(?:t(?:ember)?)?|Oct(?:ober)?|Nov(?:ember)?|Dec(?:ember)?)";
const DATE = `(?:\\d{1,2}(?:st|nd|rd|th)?(?: of)? ${MONTH}\\.?,? \\d{4}|\\d{1,2}[-/ ]${MONTH}[-/ ](?:\\d{4}|\\d{2})|${MONTH}\\.? \\d{1,2}(?:st|nd|rd|th)?,? \\d{4}|\\d{1,2}[/.-]\\d{1,2}[/.-](?:\\d{4}|\\d{2})|\\d{4}-\\d{2}-\\d{2})`;

interface CuedRule {
  kind: string;
  /** Group 1 is the value. */
  pattern: RegExp;
  /** A value the rule refuses though its shape fits. */
  refuse?: (value: string) => boolean;
}

const YEAR_ONLY = (v: string) => /^(?:19|20)\d{2}$/.test(v);
const FEW_DIGITS = (min: number) => (v: string) => (v.match(/\d/g)?.length ?? 0) < min;

const CUED: readonly CuedRule[] = [
  {
    kind: "dob",
    pattern: new RegExp(`\\b(?:[Dd]ate of [Bb]irth|DOB|D\\.O\\.B\\.?|[Bb]irth [Dd]ate|[Bb]orn(?: on)?)\\b[:,]?\\s{0,3}(?:is |was )?(${DATE})(?!\\d)`, "g"),
  },
  {
    kind: "passport",
    // The number may come a clause later: "bring your passport (…) — I've got your number down as K48291736".
    pattern: /\b(?:[Pp]assport|PASSPORT)\b(?:[^\n\d.]|\b[Nn]o\.){0,80}?\b([A-Z]{0,2}\d[A-Z0-9]{5,9})\b/g,
    refuse: FEW_DIGITS(5),
  },
  {
    kind: "licence",
    pattern: /\b(?:[Dd]riving|[Dd]river['’]?s?)\s+[Ll]icen[cs]e\b[^\n]{0,24}?\b([A-Z0-9]{5,18})\b/g,
    refuse: FEW_DIGITS(2),
  },
  {
    kind: "reference",
    pattern:
      /(?<![-/])\b(?:[Cc]ompany|[Rr]egistration|[Rr]egistered|[Uu]nder|KvK|KVK|CVR|UTR|NHS|MRN|[Hh]ospital|KRS|REGON|[Bb]ooking|[Cc]rime|PO|[Tt]icket|[Pp]atient|[Cc]ustomer [Rr]ef|[Aa]ccount|[Aa]cct|[Cc]ustomer|[Cc]lient|[Pp]olicy|[Ii]nvoice|[Ee]mployee|[Ss]taff|[Pp]ayroll|[Cc]laim|[Mm]ember(?:ship)?|[Tt]enancy|[Oo]rder|[Cc]ase|[Mm]atter|[Ll]oan|[Rr]eference|[Rr]ef|[Ss]ort [Cc]ode|[Pp]olicyholder [Nn]umber)(?: (?:[Nn]umber|[Nn]o\.?|[Nn]um|[Rr]ef(?:erence)?\.?|ID|[Ii]d|[Cc]ode|#))?(?: is| will be| was)?[:#.]?\s{0,3}(\d{2,5}(?: \d{2,5}){1,3}(?! ?\d)|[A-Z]{0,5}[-/]?\d[A-Z0-9]*(?:[-/][A-Z0-9]+)*)(?![\w-]|[.,]\d)/gu,
    refuse: (v) => YEAR_ONLY(v) || FEW_DIGITS(4)(v),
  },
];

/**
 * References that carry their own prefix: "KX-PO-55710", "CLM/2025/08812", "RVH0048812", "#448213".
 * Capitals, a joiner and digits make a reference whatever word stands before it; standards ("ISO-9001")
 * and short codes with few digits ("A4", "Q3", "COVID-19") do not.
 */
const PREFIXED = /(?<![\p{L}\p{N}\-/#])(?:[A-Z]{1,5}(?:[-/][A-Z]{1,5}){0,2}[-/]\d[\dA-Z]*(?:[-/][\dA-Z]+)*|[A-Z]{2,4}\d{6,12})(?![\p{L}\p{N}]|[-/]\w)|(?<![\p{L}\p{N}&])#\d{5,10}(?!\d)/gu;
const STANDARDS = /^(?:ISO|EN|BS|IEC|DIN|COVID|SARS|MP|USB|HDMI|PCI|CAT|NATO|UN|EU|PLC|CO2|IBAN)[-/]/;

export function findPrefixedReferences(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(PREFIXED)) {
    const v = m[0];
    if ((v.match(/\d/g)?.length ?? 0) < 4 || STANDARDS.test(v) || YEAR_ONLY(v.replace(/^[A-Z]+[-/]/, ""))) continue;
    out.push(find(m.index, m.index + v.length, "reference"));
  }
  return out;
}

/** Values named by a cue word: dates of birth, passport and licence numbers, account and other references. */
export function findCuedIdentifiers(text: string): Find[] {
  const out: Find[] = [];
  for (const rule of CUED) {
    for (const m of text.matchAll(rule.pattern)) {
      const value = m[1];
      if (rule.refuse?.(value)) continue;
      const start = m.index + m[0].length - value.length;
      out.push(find(start, start + value.length, rule.kind));
    }
  }
  return out;
}
