/** One queue record as the bulk archive sees it. */
export interface BulkSummary {
  name: string;
  redacted: string;
  reviewed: boolean;
  verified: boolean;
  complete: boolean;
  kept: number;
  occ: number;
  left: number;
  model: string;
  scope: string;
  /** Set when the file itself could not be read: why, in the queue row's words without their lead-in. */
  unreadable?: string;
}

export type HeldReasonKey = "unreadable" | "incomplete" | "unreviewed" | "unverified" | "empty";

/** Why a document stays out of the archive, as the manifest and the bulk bar print it. */
export const HELD_REASONS: Readonly<Record<HeldReasonKey, string>> = {
  unreadable: "could not be read",
  incomplete: "a model step failed — the run is incomplete and the export was held",
  unreviewed: "not reviewed — nobody has walked its entity table yet",
  unverified: "verify-by-extraction failed — a listed span still appears in the redacted text",
  empty: "no redacted text was produced",
};

/**
 * The printed text of a hold reason, followed by " — " and the detail when there is one; a reason
 * without a text prints as its key.
 */
export function heldReasonText(reason: string, detail?: string): string {
  const text = (HELD_REASONS as Record<string, string>)[reason] ?? reason;
  return detail ? `${text} — ${detail}` : text;
}

// The queue row's reasons open with words that would repeat "could not be read" before the cause.
const LEAD_INS = [/^Held — /, /^Couldn’t read this file: /];

/**
 * Why a record's file could not be read, or undefined when it was read. A file is unread when intake
 * held it or failed on it; a record still being read or already read has no such reason.
 */
export function unreadableDetail(record: { state: string; reason?: string }): string | undefined {
  if (record.state !== "held" && record.state !== "error") return undefined;
  let detail = (record.reason ?? "").trim();
  for (const leadIn of LEAD_INS) detail = detail.replace(leadIn, "");
  return detail;
}

/** The first hold reason that applies to a summary, or undefined when it may go into the archive. */
export function heldReason(summary: BulkSummary | undefined | null): HeldReasonKey | undefined {
  if (!summary) return "empty";
  if (summary.unreadable !== undefined) return "unreadable";
  if (!summary.complete) return "incomplete";
  if (!summary.reviewed) return "unreviewed";
  if (!summary.verified) return "unverified";
  if (summary.redacted === "") return "empty";
  return undefined;
}
