import { Finds, type FinderPattern } from "./collect";

const HEADER_META: readonly FinderPattern[] = [
  { pattern: /\bCAP\s+id\s+\d{4,10}\b/g, needs: "CAP" },
  { pattern: /\bSource:\s*Caselaw\s+Access\s+Project[^\n]{0,40}/g, needs: "Source:" },
  { pattern: /\bEX(?:HIBIT)?[-\s]?\d{1,3}\.\d{1,2}\b/gi, needs: /ex/i },
  { pattern: /\b[a-z0-9_-]{2,40}_?ex[\d_d-]{1,10}\.htm\b/gi, needs: /\.htm/i },
  { pattern: /\b[a-z0-9_-]{4,40}_(?:8k|10k|10q|6k|s1|def14a)[a-z0-9]{0,6}\.htm\b/gi, needs: /\.htm/i },
  { pattern: /\b\d{10}-\d{2}-\d{6}\b/g, needs: "-" },
];
const EXHIBIT = /^EX(?:HIBIT)?[-\s]?(\d{1,3}\.\d{1,2})$/i;

/** Case-law and filing header data: ids, exhibit references with their bare numbers, filing file names. */
export function findHeaderMetadata(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, HEADER_META, true);
  for (const found of [...finds.list]) {
    const m = EXHIBIT.exec(found);
    if (m) {
      finds.add(m[1]);
      finds.add(m[1] + "*");
    }
  }
  return finds.list;
}
