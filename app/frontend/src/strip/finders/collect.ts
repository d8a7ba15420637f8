import { findCards, findCuedIdentifiers, findIbans, findNiNumbers, findPrefixedReferences, findSsns, findVatNumbers } from "./identifiers";
import { emailMatches } from "../text";
import { findAddressBlocks } from "./addressBlocks";
import { findCapitalsNames } from "./capitalsNames";
import { findLetterhead } from "./letterhead";
import { findNames } from "./names";
import { findSpeakerLabels } from "./speakerLabels";
import { findTradeNames } from "./tradeNames";
import { findPhones } from "./phones";
import { findPostcodes, findStreetLines } from "./places";
import type { Find } from "./types";

/** All finds in text order; where two overlap, the earlier finder in this list wins. */
export function collectFinds(text: string): Find[] {
  const names = findNames(text);
  const capitals = findCapitalsNames(text);
  const speakers = findSpeakerLabels(text);
  const trades = findTradeNames(text);
  const streets = findStreetLines(text);
  const postcodes = findPostcodes(text);
  const known = [...names.companies, ...trades, ...names.persons.filter((p) => !p.unsure), ...capitals, ...speakers];
  const letterhead = findLetterhead(text, [...streets, ...postcodes], known);
  const blocks = findAddressBlocks(text, [...streets, ...postcodes], [...known, ...letterhead]);
  const lists: Find[][] = [
    findEmails(text),
    findIbans(text),
    findCards(text),
    findSsns(text),
    findNiNumbers(text),
    findVatNumbers(text),
    findCuedIdentifiers(text),
    findPrefixedReferences(text),
    letterhead,
    blocks,
    streets,
    postcodes,
    findPhones(text),
    speakers,
    capitals,
    names.companies,
    trades,
    names.persons,
  ];
  const taken = new Uint8Array(text.length);
  const out: Find[] = [];
  for (const list of lists) {
    for (const f of list) {
      let free = true;
      for (let i = f.start; i < f.end && free; i++) free = taken[i] === 0;
      if (!free) continue;
      taken.fill(1, f.start, f.end);
      out.push(f);
    }
  }
  return out.sort((a, b) => a.start - b.start);
}

/** E-mail addresses as table rows, so review lists them; the fixed e-mail rule still hides any left. */
export function findEmails(text: string): Find[] {
  return emailMatches(text).map((m) => ({ start: m.start, end: m.end, cls: "EMAIL", kind: "email" }));
}
