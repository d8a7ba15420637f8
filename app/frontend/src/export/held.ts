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
}

export type HeldReasonKey = "incomplete" | "unreviewed" | "unverified" | "empty";

/** Why a document stays out of the archive, as the manifest and the bulk bar print it. */
export const HELD_REASONS: Readonly<Record<HeldReasonKey, string>> = {
  incomplete: "a model step failed — the run is incomplete and the export was held",
  unreviewed: "not reviewed — nobody has walked its entity table yet",
  unverified: "verify-by-extraction failed — a listed span still appears in the redacted text",
  empty: "no redacted text was produced",
};

/** The printed text of a hold reason; a reason without a text prints as its key. */
export function heldReasonText(reason: string): string {
  return (HELD_REASONS as Record<string, string>)[reason] ?? reason;
}

/** The first hold reason that applies to a summary, or undefined when it may go into the archive. */
export function heldReason(summary: BulkSummary | undefined | null): HeldReasonKey | undefined {
  if (!summary) return "empty";
  if (!summary.complete) return "incomplete";
  if (!summary.reviewed) return "unreviewed";
  if (!summary.verified) return "unverified";
  if (summary.redacted === "") return "empty";
  return undefined;
}
