// Whole addresses. A street line or a postcode is only where an address shows itself; what the reader
// needs hidden is all of it, from the house or unit to the postcode, on one line ("Unit 9, Mill Yard,
// Tanner Lane, Wakefield WF1 3BZ") or over the lines of an address block. From each such anchor the
// address grows over the comma-separated parts and the lines around it that read as address parts,
// and stops at anything else: a label, a phone number, a name, a blank line.
import { HONORIFICS } from "./wordLists";
import { isGivenName } from "./givenNames";
import type { Find } from "./types";

/** Lower-case words that stand inside addresses: particles of place names and street words. */
const ADDRESS_LOWER = new Set(
  `de del la las los le les des du d' l' am an der im upon on en y of the and di da dos das do sur sous
  ul. ul utca u. út tér körút krt. rue avenue boulevard chemin allée place quai impasse cours route straat weg
  laan gracht plein kade calle via viale piazza corso rua strada street road`.split(/\s+/),
);

/** Words that open what is no address part: labels, greetings, document words. */
const NOT_ADDRESS = new Set(
  `tel tel. telephone phone mobile mob cell fax email e-mail web www vat tva btw nip cif nif kvk cvr reg registered
  company dear re subject from to cc date dated ref reference invoice account acct total contact attn signed
  thanks regards yours sincerely faithfully call ring bill ship delivery order customer client patient policy claim
  iban bic swift sort no. number`.split(/\s+/),
);

/** Countries and regions closing an address: the reader's geography, not the person's address. */
const COUNTRIES = new Set(
  `ireland eire uk england scotland wales hungary poland india denmark netherlands germany france spain italy portugal
  belgium austria switzerland sweden norway finland greece romania nigeria ghana kenya vietnam usa canada australia
  karnataka maharashtra`.split(/\s+/),
);
const isCountryLine = (s: string) =>
  s.split(",").every((p) => COUNTRIES.has(p.trim().toLowerCase()) || /^(?:United Kingdom|United States|South Africa|Northern Ireland|The Netherlands|Czech Republic|Tamil Nadu)$/.test(p.trim()));

const CONNECTORS = new Set(["de", "del", "la", "las", "los", "le", "les", "des", "du", "am", "an", "der", "im", "upon", "on", "en", "y", "of", "the", "and", "di", "da", "dos", "das", "do", "sur", "sous"]);

const CAPITALISED = /^(?:\p{Lu}[\p{L}\p{M}'’.&-]*|\p{Lu}\.)$/u;
const NUMBER = /^(?:\d{1,5}[A-Za-z]?(?:[-–/]\d{1,5}[A-Za-z]?)?\.?|\d{1,3}(?:st|nd|rd|th))$/;
const CODE = /^(?=[A-Z0-9]*\d)[A-Z0-9]{2,4}$|^\d{2}-\d{3}$|^\d{6}$/;
const UNIT_WORD = /^(?:unit|units|flat|apartment|apt\.?|suite|ste\.?|floor|block|building|room|po|box|house)$/i;

/** Whether one comma-separated part of a line reads as part of an address ("14th Cross", "Co. Wicklow", "NC 27609"). */
export function addressPart(part: string): boolean {
  const words = part.trim().replace(/[.;]$/, "").split(/\s+/).filter(Boolean);
  if (words.length === 0 || words.length > 7) return false;
  if (NOT_ADDRESS.has(words[0].toLowerCase()) || /[:@()“”"]|\d{7}/.test(part)) return false;
  // A part opens with a number, a capital or a street word ("ul.", "rue"), not a connector ("and Mira Vos").
  if (CONNECTORS.has(words[0])) return false;
  let letters = false;
  for (const w of words) {
    const bare = w.replace(/[()]/g, "");
    if (CAPITALISED.test(bare) || UNIT_WORD.test(bare) || ADDRESS_LOWER.has(bare.toLowerCase())) letters = true;
    else if (!NUMBER.test(bare) && !CODE.test(bare)) return false;
  }
  return letters || words.some((w) => CODE.test(w) || /^\d{4,6}$/.test(w));
}

/** The last stretch of a part that reads as an address: "Suite 2" of "whose office is at Suite 2". */
function addressTail(part: string): number {
  const words = [...part.matchAll(/\S+/g)];
  for (let k = Math.max(0, words.length - 7); k < words.length; k++) {
    const w = words[k][0];
    if (!(/^\d/.test(w) || UNIT_WORD.test(w) || w === "ul." || CAPITALISED.test(w))) continue;
    const tail = part.slice(words[k].index);
    if (addressPart(tail)) return words[k].index;
  }
  return -1;
}

interface Line {
  start: number;
  end: number;
}

function linesOf(text: string): Line[] {
  const out: Line[] = [];
  let at = 0;
  for (const l of text.split("\n")) {
    out.push({ start: at, end: at + l.length });
    at += l.length + 1;
  }
  return out;
}

const REACH = 160;

const isHonorific = (w: string) => HONORIFICS.has(w.replace(/\.$/, "").toLowerCase());

/** A whole line that is address parts only, and no name or firm the other finders know. */
function wholeAddressLine(text: string, line: Line, stops: Uint8Array): boolean {
  const s = text.slice(line.start, line.end).trim();
  if (s === "" || s.length > 70 || stops.subarray(line.start, line.end).includes(1)) return false;
  const words = s.split(/\s+/);
  if (isHonorific(words[0])) return false;
  // "Chukwuemeka Nwosu" above an address is its addressee.
  if (words.length <= 3 && isGivenName(words[0]) && !/\d/.test(s)) return false;
  if (isCountryLine(s.replace(/[.,]$/, ""))) return false;
  return s.replace(/,$/, "").split(",").every(addressPart);
}

const trimmed = (text: string, start: number, end: number): [number, number] => {
  while (start < end && /[\s,]/.test(text[start])) start += 1;
  while (end > start && /[\s,.;]/.test(text[end - 1])) end -= 1;
  return [start, end];
};

/**
 * Each anchor grown into its whole address. `stops` are the names and firms found elsewhere: an
 * address does not take in the addressee's line above it.
 */
export function findAddressBlocks(text: string, anchors: readonly Find[], stops: readonly Find[] = []): Find[] {
  if (anchors.length === 0) return [];
  const stopAt = new Uint8Array(text.length);
  for (const f of stops) stopAt.fill(1, f.start, f.end);
  const lines = linesOf(text);
  const lineOf = (at: number) => {
    let lo = 0;
    let hi = lines.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (lines[mid].start <= at) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  };
  const out: Find[] = [];
  for (const a of anchors) {
    const li = lineOf(a.start);
    const line = lines[li];
    if (a.end > line.end) {
      out.push(a);
      continue;
    }
    // Along the line: over whole address parts either side, then the address-like tail of the part before.
    let start = a.start;
    let end = a.end;
    // An address line is short: only so far either side of the anchor is read.
    const from = Math.max(line.start, a.start - REACH);
    const to = Math.min(line.end, a.end + REACH);
    for (;;) {
      const before = text.slice(from, start);
      const comma = before.lastIndexOf(",");
      const partStart = comma < 0 ? from : from + comma + 1;
      const part = text.slice(partStart, start);
      if (part.trim() === "") {
        if (comma < 0) break;
        start = partStart - 1;
        continue;
      }
      if (addressPart(part) && !stopAt.subarray(partStart, start).includes(1)) {
        start = partStart;
        if (comma < 0) break;
        start = partStart - 1;
        continue;
      }
      const tail = addressTail(part);
      if (tail >= 0 && !stopAt.subarray(partStart + tail, start).includes(1)) start = partStart + tail;
      break;
    }
    for (;;) {
      const after = text.slice(end, to);
      const m = /^[ \t]*,?([^,]*)/.exec(after);
      if (!m || m[0].trim() === "" || m[1].trim() === "") break;
      // A parenthesis or a sentence's end closes the address: "8001 (“Supplier”)", "7600. Customer is".
      const part = m[1].replace(/\s*\(.*$|\.\s.*$/, "");
      if (part.trim() === "") break;
      const partEnd = end + m[0].indexOf(m[1]) + part.length;
      if (!addressPart(part) || stopAt.subarray(end, partEnd).includes(1)) break;
      end = partEnd;
    }
    [start, end] = trimmed(text, start, end);
    // Over the lines of a block, when the anchor's line is address from end to end.
    const first = start - line.start <= REACH && text.slice(line.start, start).trim() === "" ? li : -1;
    const last = line.end - end <= REACH && /^[\s,.]*$/.test(text.slice(end, line.end)) ? li : -1;
    if (first >= 0) {
      let up = li;
      while (up > 0 && li - up < 4 && wholeAddressLine(text, lines[up - 1], stopAt)) up -= 1;
      start = trimmed(text, lines[up].start, end)[0];
    }
    if (last >= 0) {
      let down = li;
      while (down + 1 < lines.length && down - li < 3 && wholeAddressLine(text, lines[down + 1], stopAt)) down += 1;
      end = trimmed(text, start, lines[down].end)[1];
    }
    out.push({ start, end, cls: "ADDRESS", kind: "address" });
  }
  return mergeOverlapping(out).flatMap((f) => byLine(text, f));
}

/** One find per line: a row never takes a line break, so the redacted copy keeps the block's lines. */
function byLine(text: string, f: Find): Find[] {
  const out: Find[] = [];
  let at = f.start;
  for (const piece of text.slice(f.start, f.end).split("\n")) {
    const [s, e] = trimmed(text, at, at + piece.length);
    if (e > s) out.push({ ...f, start: s, end: e });
    at += piece.length + 1;
  }
  return out;
}

/** Addresses that overlap or touch are one. */
function mergeOverlapping(finds: Find[]): Find[] {
  const sorted = [...finds].sort((x, y) => x.start - y.start);
  const out: Find[] = [];
  for (const f of sorted) {
    const last = out[out.length - 1];
    if (last && f.start <= last.end) last.end = Math.max(last.end, f.end);
    else out.push({ ...f });
  }
  return out;
}
