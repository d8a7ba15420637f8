import { Finds, type FinderPattern } from "./collect";
import { H } from "../text/lineSpace";

const ADDRESS_LINES: readonly FinderPattern[] = [
  // The place's two words stay on one line: across a line break its second word was the next line's
  // first, often a name ("…, Dallas\nMira").
  new RegExp(
    `(?<![\\d.])\\d{1,5}\\s+(?:[A-Z]{2,}[A-Za-z.]*\\s+){1,4}(?:STREET|ST\\.?|AVENUE|AVE\\.?|ROAD|RD\\.?|HIGHWAY|HWY\\.?|DRIVE|DR\\.?|LANE|LN\\.?|BOULEVARD|BLVD\\.?|WAY|COURT|CT\\.?|PLACE|PL\\.?)\\b(?:,\\s*(?:SUITE|STE\\.?|UNIT)\\s*\\d+)?(?:,\\s*[A-Z][A-Za-z.]*(?:${H}[A-Z][A-Za-z.]*)?)?`,
    "g",
  ),
  // City words bounded to 64 characters, so a long run of capitals and periods is not rescanned. The two
  // city words stay on one line: across a line break they took the street line's last word ("Street
  // Dallas, TX 75201"); the state or postal code may still wrap onto the next line.
  new RegExp(`\\b[A-Z][A-Za-z.]{1,63}(?:${H}[A-Z][A-Za-z.]{1,63})?[,.]\\s*(?:[A-Z]{2}|D\\.C\\.|[A-Z][a-z]+)\\s+\\d{5}(?:-\\d{4})?\\b`, "g"),
  { pattern: /\bSingapore\s+\d{6}\b/g, needs: "Singapore" },
  { pattern: /#\d{2}-\d{2,3}\b/g, needs: "#" },
  {
    pattern: /(?<![\d.])\d{1,5}\s+(?:Highway|Hwy\.?|Route|Rte\.?)\s+\d{1,3}(?:\s+(?:North|South|East|West|N|S|E|W))?\b/g,
    needs: /Highway|Hwy|Route|Rte/,
  },
];

const TAG_TAIL =
  /\[(?:Person|Company|Brand|Address|Email|Phone|Id)\d+\][,.]?\s*((?:[A-Z][A-Za-z.]*[,.]?\s+){0,2}\d{5,6}(?:-\d{4})?)(?![\d-])/g;

/** Street lines in capitals, city-state-postcode lines, postal codes, unit numbers and numbered highways. */
export function findAddressLines(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, ADDRESS_LINES, true);
  return finds.list;
}

/** The place and postal code standing right after an entity tag in a masked text. */
export function findTagTails(maskedText: string): string[] {
  const finds = new Finds();
  finds.addMatches(maskedText, [{ pattern: TAG_TAIL, needs: "[" }], true, 1);
  return finds.list;
}
