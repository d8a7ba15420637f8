/** Entity classes the strip worker gives, plus the class of rows made from protected terms. */
export type EntityClass = "PERSON" | "COMPANY" | "BRAND" | "ADDRESS" | "EMAIL" | "PHONE" | "ID" | "PROTECTED";

/** Display categories of review rows. */
export type Category = "person" | "org" | "loc" | "id" | "contact" | "term" | "protected";

/** The categories a user may give a row by hand or on a category change. */
export type ChosenCategory = "person" | "org" | "loc" | "id" | "contact";

/** Provenance shown to the user. */
export type Provenance = "one pass" | "second sweep" | "pattern" | "both passes" | "added by you";

export type RowStatus = "pending" | "confirmed" | "ignored";

/** How widely a protected term is likely to match ordinary prose. */
export type TermRisk = "broad" | "narrow";

/** A span as a finder yields it, before it is tagged. */
export interface TaggableEntry {
  span: string;
  cls: string;
  src: string;
}

/** One entry of the worker's entity table. */
export interface TableEntry extends TaggableEntry {
  tag: string;
  junkSuspect?: true;
}

/** A term the model judged not identifying, as the worker reports it. */
export interface RejectedTerm {
  span: string;
  verdict: string;
}

/** A rejected term as the document record keeps it. */
export interface SuspectRecord {
  text: string;
  verdict: string;
  occ: number;
}

/** One row of a document's entity table, as review shows and edits it. */
export interface EntityRecord {
  /** Unique within the document: "e<n>", "prot<n>", "u<n>" or a fixed sample key. */
  key: string;
  /** The literal span that is hidden. */
  text: string;
  /** The tag that replaces every occurrence; folded rows share one. */
  tag: string;
  /** Display category; a value outside `Category` lands in the uncategorised group. */
  cat: string;
  prov: Provenance;
  /** Occurrences in the document text when the row was made. */
  occ: number;
  /** Flagged as possible boilerplate. */
  junk?: true;
  status: RowStatus;
  /** True: left visible (not masked). */
  dead?: boolean;
  cls?: string;
  src?: string;
  /** Protected rows only. */
  risk?: TermRisk;
  /** Lower-case occurrences are hidden too, though the text is an ordinary word (the reviewer's mark). */
  caseFree?: true;
  /** A word of it was read by OCR with low confidence: its spelling needs checking against the page. */
  ocrUnsure?: true;
}

/** Per-pass completeness of a strip run, in the worker's key order. */
export type CompleteBy = Record<string, boolean>;

/** The worker's "done" message: the fields conversion reads. */
export interface StripDone {
  doc: string;
  table: TableEntry[];
  rejected?: RejectedTerm[];
  complete: boolean;
  completeBy: CompleteBy;
}

/** A strip result converted for the document record and review. */
export interface ReviewRows {
  doc: string;
  entities: EntityRecord[];
  suspects: SuspectRecord[];
  complete: boolean;
  completeBy: CompleteBy;
}
