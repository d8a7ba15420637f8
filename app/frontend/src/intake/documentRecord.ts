import type { TextRange } from "./docxBodyText";
import type { DocxWalk, PdfWalk } from "./walkTypes";

/** Life state of a document record. */
export type RecordState = "reading" | "held" | "error" | "ready" | "stripping";

/**
 * One document of the run: made by intake (or the sample builder), patched by the shell afterwards.
 * `Entity`, `Suspect` and `Verdict` are the detection records the shell stores on it; intake only
 * ever makes records whose lists are empty, so its records fit any choice of them.
 * Source format: `docx` present means Word, else `pdf` present means PDF, else plain text.
 */
export interface DocumentRecord<Entity = unknown, Suspect = unknown, Verdict = unknown> {
  id: string;
  /** File name as delivered, without folder part. */
  name: string;
  /** At most 4 characters derived from the name's extension (see `recordBadge`). */
  badge: string;
  state: RecordState;
  statusLabel: string;
  /** Why the document is not read; only on held and error records. */
  reason?: string;
  /** The technical cause behind `reason` (the reader's own words), for a details line; held and error records only. */
  reasonDetail?: string;
  words?: number;
  text?: string;
  entities?: Entity[];
  warnings?: string[];
  /** Summary line for queue and history: word count and size, parts or pages. */
  meta?: string;
  docx?: DocxWalk;
  /** Where the text a Word document's author hid (formatted as hidden) lies in `text`, passage by passage. */
  hiddenPassages?: TextRange[];
  pdf?: PdfWalk;
  sample?: boolean;
  reviewed?: boolean;
  stripPct?: number;
  suspects?: Suspect[];
  engineComplete?: boolean;
  completeBy?: Record<string, boolean>;
  modelVerdict?: Verdict;
  engineAdopted?: boolean;
  /**
   * Set when detection ran on the fixed rules alone because no engine could be had: why, in the
   * queue's words ("no engine installed"). Such a run is not incomplete; the model simply did not run.
   */
  rulesOnly?: string;
  /**
   * Word: the text of the headers, footers and notes its rebuilt copy keeps went through detection
   * with the body, so the entity table holds their rows too (the text export still leaves them out).
   */
  keptPartsDetected?: boolean;
}

/** A record as intake returns it: it carries no detection results, so it fits every `DocumentRecord`. */
export type IntakeRecord = DocumentRecord<never, never, never>;

let lastRecordId = 0;

/** Takes the next value of the run-wide record counter ("1", "2", …); intake and the sample share it. */
export function nextRecordId(): string {
  lastRecordId += 1;
  return String(lastRecordId);
}

/**
 * Badge of a file name: the part after the last ".", or "file" when that part is empty, upper-cased
 * and cut to 4 characters; a name without a dot gives its own first 4 characters.
 */
export function recordBadge(name: string): string {
  const dot = name.lastIndexOf(".");
  const tail = dot < 0 ? name : name.slice(dot + 1);
  return (tail === "" ? "file" : tail).toUpperCase().slice(0, 4);
}
