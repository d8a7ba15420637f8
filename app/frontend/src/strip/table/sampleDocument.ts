import { countWords } from "../../intake/countWords";
import { nextRecordId, type DocumentRecord } from "../../intake/documentRecord";
import { escapePattern } from "../text";
import type { EntityRecord, Provenance, RowStatus, SuspectRecord } from "./types";

/** The built-in sample as the queue holds it. */
export type SampleRecord = DocumentRecord<EntityRecord, SuspectRecord, never>;

/** The built-in fictitious agreement: a title line and four paragraphs. */
export const SAMPLE_TEXT = [
  "MUTUAL NON-DISCLOSURE AGREEMENT",
  "This agreement is made between Corvane Logistics Pte. Ltd., a company incorporated in Singapore with " +
    "registration number UEN 201904417K and its registered office at 18 Kallang Sector, #04-11, and Ostrel " +
    "Analytics Limited.",
  "1. Representatives. Corvane Logistics Pte. Ltd. appoints Mira Halvorsen, reachable on 6555 0142, and " +
    "Ostrel Analytics Limited appoints Tobias Wrenfield, reachable on +44 20 7946 0321, as the sole contacts " +
    "for this agreement.",
  "2. Use. Corvane and Ostrel shall each use what they get only to weigh joint bids; any question goes to " +
    "halvorsen first.",
  "3. Terms. All Confidential Information stays secret for three years from the Effective Date, and a notice " +
    "takes effect two Business Days after it is sent.",
].join("\n\n");

type CannedRow = [key: string, text: string, cat: string, tag: string, prov: Provenance, status: RowStatus, junk?: true];

// The demo set: full names from both passes, short forms only the second sweep caught, boilerplate left readable.
const CANNED_ROWS: readonly CannedRow[] = [
  ["s1", "Mira Halvorsen", "person", "[PERSON-1]", "both passes", "confirmed"],
  ["s2", "Tobias Wrenfield", "person", "[PERSON-2]", "both passes", "confirmed"],
  ["s3", "halvorsen", "person", "[PERSON-1]", "second sweep", "pending"],
  ["s4", "Corvane Logistics Pte. Ltd.", "org", "[COMPANY-1]", "both passes", "confirmed"],
  ["s5", "Ostrel Analytics Limited", "org", "[COMPANY-2]", "both passes", "confirmed"],
  ["s6", "Corvane", "org", "[COMPANY-1]", "second sweep", "pending"],
  ["s7", "Ostrel", "org", "[COMPANY-2]", "second sweep", "pending"],
  ["s8", "18 Kallang Sector, #04-11", "loc", "[ADDRESS-1]", "one pass", "confirmed"],
  ["s9", "UEN 201904417K", "id", "[ID-1]", "pattern", "confirmed"],
  ["s10", "6555 0142", "contact", "[PHONE-1]", "one pass", "confirmed"],
  ["s11", "+44 20 7946 0321", "contact", "[PHONE-2]", "second sweep", "pending"],
  ["s12", "Confidential Information", "term", "[TERM-3]", "pattern", "pending", true],
  ["s13", "Effective Date", "term", "[TERM-4]", "pattern", "pending", true],
  ["s14", "Business Days", "term", "[TERM-5]", "pattern", "pending", true],
];

const SAMPLE_SUSPECT = { text: "Singapore", verdict: "place" };

/** Occurrences of the escaped text between letter-or-number boundaries, ignoring case; at least 1. */
function sampleOccurrences(text: string, span: string): number {
  const pattern = new RegExp(`(?<![\\p{L}\\p{N}])${escapePattern(span)}(?![\\p{L}\\p{N}])`, "giu");
  return Math.max(1, Array.from(text.matchAll(pattern)).length);
}

function cannedRow([key, text, cat, tag, prov, status, junk]: CannedRow): EntityRecord {
  const row: EntityRecord = { key, text, tag, cat, prov, occ: sampleOccurrences(SAMPLE_TEXT, text), status };
  if (junk) {
    row.junk = true;
    row.dead = true;
  }
  return row;
}

/**
 * A fresh sample record with its canned entity table and one suspect, so review and export can be
 * tried without the engine. Each call takes a new id from the shared record counter.
 */
export function makeSampleDocument(options: { locale?: string } = {}): SampleRecord {
  const id = nextRecordId();
  const words = countWords(SAMPLE_TEXT);
  return {
    id,
    name: "sample-nda.txt",
    badge: "TXT",
    state: "ready",
    statusLabel: "Sample — entities from the demo set",
    words,
    text: SAMPLE_TEXT,
    entities: CANNED_ROWS.map(cannedRow),
    suspects: [{ ...SAMPLE_SUSPECT, occ: sampleOccurrences(SAMPLE_TEXT, SAMPLE_SUSPECT.text) }],
    sample: true,
    meta: `${new Intl.NumberFormat(options.locale).format(words)} words · sample`,
  };
}
