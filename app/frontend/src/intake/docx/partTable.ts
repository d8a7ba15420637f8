/** Kind of a part the walker reads; "comments" is read by the comment walk and is never an item's kind. */
export type PartKind =
  | "body"
  | "header"
  | "footer"
  | "footnote"
  | "endnote"
  | "comments"
  | "glossary"
  | "properties"
  | "customXml";

/** One row of the part table: the first row whose pattern matches an entry name decides. */
export interface PartRow {
  readonly pattern: RegExp;
  readonly kind: PartKind;
  /** Take every text node of the part, not only those inside text elements. */
  readonly captureAll: boolean;
}

/** Document property parts, read whole. */
export const PROPERTIES_PATTERN = /^docProps\/(core|app|custom)\.xml$/;

/** Parts the walker reads, tried in order. */
export const PART_TABLE: readonly PartRow[] = [
  { pattern: /^word\/document\.xml$/, kind: "body", captureAll: false },
  { pattern: /^word\/header\d+\.xml$/, kind: "header", captureAll: false },
  { pattern: /^word\/footer\d+\.xml$/, kind: "footer", captureAll: false },
  { pattern: /^word\/footnotes\.xml$/, kind: "footnote", captureAll: false },
  { pattern: /^word\/endnotes\.xml$/, kind: "endnote", captureAll: false },
  { pattern: /^word\/comments\.xml$/, kind: "comments", captureAll: false },
  { pattern: /^word\/glossary\/document\.xml$/, kind: "glossary", captureAll: false },
  { pattern: PROPERTIES_PATTERN, kind: "properties", captureAll: true },
  { pattern: /^customXml\/item\d+\.xml$/, kind: "customXml", captureAll: true },
];

/** Parts known to carry binary content; listed, never read. */
export const BINARY_PATTERN = /^word\/(vbaProject\.bin|embeddings\/|media\/)/;

/** Parts known to carry no document text; skipped silently. Names under word/ are prefixes. */
export const STRUCTURAL_PATTERN =
  /^(\[Content_Types\]\.xml|_rels\/|word\/_rels\/|word\/(styles|settings|fontTable|webSettings|theme\/|numbering)|docProps\/thumbnail|customXml\/itemProps\d+\.xml|customXml\/_rels\/)/;

/** The part-table row for an entry name, if any. */
export function findPartRow(name: string): PartRow | undefined {
  return PART_TABLE.find((row) => row.pattern.test(name));
}
