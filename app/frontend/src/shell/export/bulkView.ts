import { heldReason, heldReasonText, unreadableDetail, type BulkSummary, type ExportRecord } from "../../export";
import { formatCount } from "./exportView";

export const BUNDLE_NAME = "redacted-documents.zip";
export const BUNDLE_TITLE = "Save the redacted bundle";
export const NOTHING_TO_BUNDLE =
  "Nothing is ready to bundle yet — every document in the queue is still waiting on a review or is being held.";

/** One record the preview keeps out of the bundle. */
export interface PreviewHeld {
  name: string;
  reason: string;
  text: string;
}

/** What the bar shows before anything is built. */
export interface BulkPreview {
  going: number;
  total: number;
  held: PreviewHeld[];
}

/**
 * The preview's four facts of a record. Verification is taken as passed here; the archive itself
 * checks it, so a record counted as going may still be held back there.
 */
export function previewSummary(record: ExportRecord): BulkSummary {
  const hasText = record.entities !== undefined && (record.text ?? "") !== "";
  const unreadable = unreadableDetail(record);
  return {
    name: record.name ?? "",
    redacted: hasText ? (record.text ?? "") : "",
    reviewed: record.reviewed === true || record.sample === true,
    verified: true,
    complete: record.sample === true || record.engineComplete !== false,
    kept: 0,
    occ: 0,
    left: 0,
    model: "",
    scope: "",
    ...(unreadable !== undefined && { unreadable }),
  };
}

/** How many records go into the bundle, and why the others stay. */
export function bulkPreview(queue: readonly ExportRecord[]): BulkPreview {
  const held: PreviewHeld[] = [];
  for (const record of queue) {
    const summary = previewSummary(record);
    const reason = heldReason(summary);
    if (reason) held.push({ name: record.name || "document", reason, text: heldReasonText(reason, summary.unreadable) });
  }
  return { going: queue.length - held.length, total: queue.length, held };
}

/** The bar's count text: "<going> of <total> ready", then " · <n> will be held back" when any stay. */
export function previewCounts(preview: BulkPreview, locale?: string): string {
  const n = (count: number) => formatCount(count, locale);
  const stay = preview.held.length > 0 ? ` · ${n(preview.held.length)} will be held back` : "";
  return `${n(preview.going)} of ${n(preview.total)} ready${stay}`;
}

/** The manifest's time stamp: UTC, ISO 8601 cut after the minutes, a space for the "T". */
export function bundleStamp(now: Date): string {
  return now.toISOString().slice(0, 16).replace("T", " ");
}

/** The success line after a bundle was saved. */
export function bundleSavedText(included: number, held: number, path: string, locale?: string): string {
  const n = (count: number) => formatCount(count, locale);
  const heldPart = held > 0 ? ` · ${n(held)} held back, listed in MANIFEST.txt` : "";
  return `${n(included)} redacted document${included === 1 ? "" : "s"} saved to ${path}${heldPart}. The name key is not in this archive.`;
}
