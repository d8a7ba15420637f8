// Street lines and postcodes. A postcode whose shape is unmistakable (British, Canadian) is found
// anywhere; one that is only digits (American, German, French, Dutch) only where an address puts it.
import { REGION_CODES, STREET_DIRECTIONS, STREET_TYPES } from "./wordLists";
import type { Find } from "./types";

const address = (start: number, end: number, kind: string): Find => ({ start, end, cls: "ADDRESS", kind });

const UK_POSTCODE = /\b(?:[A-PR-UWYZ][A-HK-Y]?\d[A-Z\d]? \d[ABD-HJLNP-UW-Z]{2}|GIR 0AA)\b/g;
const CA_POSTCODE = /\b[ABCEGHJ-NPRSTVXY]\d[ABCEGHJ-NPRSTV-Z] ?\d[ABCEGHJ-NPRSTV-Z]\d\b/g;
/** "Columbus, OH 43215" or "OH 43215-1144": a region code, then the ZIP code. */
const US_ZIP = /\b([A-Z]{2})\s+(\d{5}(?:-\d{4})?)(?![\d-])/g;
/** "1016 GC Amsterdam": Dutch postcodes are four digits, two capitals, then the town. */
const NL_POSTCODE = /\b[1-9]\d{3} ?(?!SA|SD|SS)[A-Z]{2}(?= \p{Lu}\p{Ll})/gu;
/** "10969 Berlin", "75011 Paris": five digits right after a comma or line start, before a capitalised town. */
const EU_POSTCODE = /(?<=(?:^|,|\n)[ \t]{0,3})\d{5}(?= \p{Lu}\p{Ll}+(?:[ -](?:(?:am|an|der|im|sur|en|de|la|del)[ -])?\p{Lu}\p{Ll}+)?(?:$|[,\n.]))/gmu;
/** Irish Eircodes: a routing key ("D15", "Y14", "D6W") and four characters holding letters and digits. */
const EIRCODE = /\b(?:[AC-FHKNPRTV-Y]\d{2}|D6W) ?(?=[0-9AC-FHKNPRTV-Y]{0,3}[AC-FHKNPRTV-Y])(?=[0-9AC-FHKNPRTV-Y]{0,3}\d)[0-9AC-FHKNPRTV-Y]{4}\b/g;
/** A Dublin postal district closing an address part: "Dublin 15", "DUBLIN 1". */
const DUBLIN_DISTRICT = /(?<=(?:^|,|\n)[ \t]{0,3})(?:Dublin|DUBLIN) (?:[1-9]|1\d|2[0-4]|6W)(?=[ \t]*(?:$|[,\n]|[AC-FHKNPRTV-Y]\d{2} ))/gm;
/** "62-080 Tarnowo Podgórne": a Polish postcode and its town. */
const PL_POSTCODE = /(?<![\d-])\d{2}-\d{3}(?= \p{Lu}\p{Ll}+)(?: \p{Lu}\p{Ll}+){1,2}/gu;
/** "1051 Budapest", "1058 København K", "2040 Budaörs": four digits opening a part, then the town. */
const FOUR_DIGIT_TOWN = /(?<=(?:^|,|\n)[ \t]{0,3})\d{4} \p{Lu}\p{Ll}+(?:[ -]\p{Lu}\p{Ll}+)?(?: [A-Z]\b)?(?=[ \t]*(?:$|[,\n]))/gmu;
/** "Bengaluru 560038": an Indian PIN after its city, closing the line or part. */
const IN_PIN = /(?<![\p{L}])(\p{Lu}\p{Ll}{1,30}[ \t]?[-–]?[ \t]?)([1-9]\d{5})(?=[ \t]*(?:$|[,\n]))/gmu;

export function findPostcodes(text: string): Find[] {
  const out: Find[] = [];
  for (const m of text.matchAll(UK_POSTCODE)) out.push(address(m.index, m.index + m[0].length, "postcode"));
  for (const m of text.matchAll(CA_POSTCODE)) out.push(address(m.index, m.index + m[0].length, "postcode"));
  for (const m of text.matchAll(US_ZIP)) {
    if (!REGION_CODES.has(m[1].toLowerCase())) continue;
    const start = m.index + m[0].length - m[2].length;
    out.push(address(start, start + m[2].length, "postcode"));
  }
  for (const m of text.matchAll(NL_POSTCODE)) out.push(address(m.index, m.index + m[0].length, "postcode"));
  for (const m of text.matchAll(EU_POSTCODE)) out.push(address(m.index, m.index + m[0].length, "postcode"));
  for (const re of [EIRCODE, DUBLIN_DISTRICT, PL_POSTCODE, FOUR_DIGIT_TOWN]) {
    for (const m of text.matchAll(re)) out.push(address(m.index, m.index + m[0].length, "postcode"));
  }
  for (const m of text.matchAll(IN_PIN)) {
    const start = m.index + m[1].length;
    out.push(address(start, start + m[2].length, "postcode"));
  }
  return out;
}

const NAME_WORD = "\\p{Lu}[\\p{L}'’-]*";
const UNIT = "(?:(?:Flat|Apartment|Apt|Unit|Suite|Floor)\\s+\\d{1,4}[A-Z]?,?\\s+)";
const TRAILING_UNIT = "(?:,\\s*(?:Suite|Ste\\.?|Apt\\.?|Apartment|Unit|Floor|Flat)\\s+\\d{1,4}[A-Z]?)";

/** "14 Larkspur Close", "Flat 4, 19 Tanner Hill", "2200 Mission Street, Suite 400", "350 Bloor Street West". */
const STREET_LINE = new RegExp(
  `(?<![\\p{L}\\p{N}.,])${UNIT}?\\d{1,5}[A-Z]?[ \\t]+(?:${NAME_WORD}\\s+){0,3}${NAME_WORD}\\s+(?:${STREET_TYPES})\\.?(?:\\s+(?:${STREET_DIRECTIONS})\\b)?${TRAILING_UNIT}?(?![\\p{L}\\p{N}])`,
  "gu",
);

/** "Keizersgracht 412", "Lindenstraße 18": the street's name first, its number after. */
const CONTINENTAL_LINE = /(?<![\p{L}\p{N}])\p{Lu}\p{Ll}+(?:straße|strasse|str\.|gracht|weg|laan|plein|gasse|platz|allee|ring|kade|dijk|damm|ufer|gade|vej|gatan|gata|vägen|veien|vegen)\s+\d{1,4}[a-z]?(?![\p{L}\p{N}])/gu;

/** "Calle de Alcalá 214", "ul. Przemysłowa 14", "Nádor utca 7.": the street word first or after, its number last. */
const STREET_WORD_FIRST =
  /(?<![\p{L}\p{N}])(?:Calle|C\/|Avenida|Avda\.|Plaza|Paseo|Carrer|Camino|Rua|Avenida|Via|Viale|Piazza|Corso|Strada|ul\.|Ul\.|ulica|al\.|Aleja)\s+(?:(?:de|del|la|las|los|di|da|dos|das|do|della)\s+){0,2}\p{Lu}[\p{L}'’-]*(?:\s+\p{Lu}[\p{L}'’-]*){0,3},?\s+\d{1,4}[a-zA-Z]?(?:\/\d{1,4})?(?![\p{L}\p{N}])/gu;
const HU_STREET = /(?<![\p{L}\p{N}])\p{Lu}[\p{L}-]+(?:\s+\p{Lu}[\p{L}-]+)?\s+(?:utca|út|tér|körút|u\.|krt\.|sor|köz)\s+\d{1,4}(?:\/[A-Za-z])?\.?/gu;

/** "12 rue des Tanneurs", "7 avenue Jean Jaurès": a number, the French street word, then its name. */
const FRENCH_LINE =
  /(?<![\p{L}\p{N}])\d{1,4}(?: ?(?:bis|ter))?,?\s+(?:rue|avenue|boulevard|bd|place|allée|chemin|quai|impasse|cours|route)\s+(?:(?:de|des|du|la|le|l['’]|d['’]|aux?)\s+){0,2}\p{Lu}[\p{L}'’-]*(?:\s+\p{Lu}[\p{L}'’-]*){0,3}/gu;

export function findStreetLines(text: string): Find[] {
  const out: Find[] = [];
  for (const re of [STREET_LINE, CONTINENTAL_LINE, FRENCH_LINE, STREET_WORD_FIRST, HU_STREET]) {
    for (const m of text.matchAll(re)) out.push(address(m.index, m.index + m[0].length, "street"));
  }
  return out;
}
