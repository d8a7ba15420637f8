import { APP_VERSION, ARCHIVE_FOLDER, ENGINE_LABEL, MANIFEST_NAME, PRODUCT_NAME } from "./constants";
import type { ExportRecord } from "./exportRecord";
import { renderRedacted, toOneForm } from "../strip/text";
import { batchNameRows, maskByBatch } from "./batchNames";
import { computeExportFacts } from "./facts";
import { heldReason, unreadableDetail, type BulkSummary } from "./held";
import { buildManifest, type HeldDoc, type ManifestDoc, type ManifestOptions } from "./manifest";
import { zipStore, type ZipEntry } from "./zipStore";

/** What goes into an archive: the entries (manifest first), the documents in it, and those held back. */
export interface ArchivePlan {
  entries: ZipEntry[];
  docs: ManifestDoc[];
  held: HeldDoc[];
}

/** A document's copy in its own format (a rebuilt .docx, say): it goes into the archive in place of its text. */
export interface OwnFormatCopy {
  /** The extension of its entry, without the dot: "docx". */
  readonly ext: string;
  readonly bytes: Uint8Array;
}

/**
 * Archive entry names for the documents that go: safe characters, unique regardless of letter case;
 * `exts` gives a document's own extension where it goes in its own format ("txt" otherwise).
 */
export function archiveEntryNames(names: readonly string[], exts: readonly (string | undefined)[] = []): string[] {
  const taken = new Set<string>();
  return names.map((raw, i) => {
    const ext = exts[i] ?? "txt";
    const base =
      (raw || "document")
        .replace(/\.[^./\\]+$/, "")
        .replace(/[\\/:*?"<>|]/g, "_")
        .replace(/\s+/g, " ")
        .trim() || "document";
    let name = `${base}.redacted.${ext}`;
    for (let k = 2; taken.has(name.toLowerCase()); k++) name = `${base} (${k}).redacted.${ext}`;
    taken.add(name.toLowerCase());
    return name;
  });
}

function heldDoc(name: string, reason: string, detail: string | undefined): HeldDoc {
  return detail ? { name, reason, detail } : { name, reason };
}

/**
 * Splits the summaries into documents that go and documents held back, and lays out the entries;
 * `copies[i]`, when given, is the own-format copy that goes for `summaries[i]` in place of its text.
 */
export function planArchive(summaries: readonly BulkSummary[], options: ManifestOptions = {}, copies: readonly (OwnFormatCopy | undefined)[] = []): ArchivePlan {
  const going: BulkSummary[] = [];
  const goingCopies: (OwnFormatCopy | undefined)[] = [];
  const held: HeldDoc[] = [];
  summaries.forEach((summary, i) => {
    const reason = heldReason(summary);
    if (reason) held.push(heldDoc(summary.name || "document", reason, summary.unreadable));
    else {
      going.push(summary);
      goingCopies.push(copies[i]);
    }
  });
  const entryNames = archiveEntryNames(going.map((s) => s.name), goingCopies.map((c) => c?.ext));
  const docs: ManifestDoc[] = going.map((s, i) => ({
    entry: entryNames[i],
    name: s.name,
    kept: s.kept,
    occ: s.occ,
    left: s.left,
    model: s.model,
    scope: s.scope,
  }));
  const entries: ZipEntry[] = [
    { name: MANIFEST_NAME, data: buildManifest(docs, held, options) },
    ...going.map((s, i) => ({ name: `${ARCHIVE_FOLDER}/${entryNames[i]}`, data: goingCopies[i]?.bytes ?? s.redacted })),
  ];
  return { entries, docs, held };
}

/**
 * A document's name as the archive may carry it: masked by the document's own live rows, as its text
 * is, and then by the pattern rules. The archive is what is sent, and "Contract - Mira Vos.txt" would
 * otherwise put the name into entry names and manifest lines that the redacted text no longer holds.
 */
export function nameToSend(record: ExportRecord): string {
  return renderRedacted(toOneForm(record.name), record.entities ?? []);
}

/**
 * The names of a batch as the archive may carry them: each masked as `nameToSend` says, then by the
 * batch's rows (`batchNameRows`), so a file with no table of its own, one that could not be read,
 * does not go out under its client's name either.
 */
export function namesToSend(records: readonly ExportRecord[], terms: readonly string[] = []): string[] {
  return maskByBatch(records.map(nameToSend), batchNameRows(records, terms));
}

/** The bulk summary of one queue record under the name the archive carries (by default `nameToSend`). */
export function bulkSummaryOf(record: ExportRecord, name: string = nameToSend(record)): BulkSummary {
  const unreadable = unreadableDetail(record);
  // The scope line names the file too, so the facts are worked out under the name to send.
  const facts = computeExportFacts({ ...record, name });
  return {
    name,
    redacted: facts?.red ?? "",
    reviewed: record.reviewed === true || record.sample === true,
    verified: facts !== undefined && !facts.exportBlocked,
    complete: record.sample === true || record.engineComplete !== false,
    // A row the text does not hold redacted nothing.
    kept: facts ? facts.kept.filter((row) => !facts.absent.includes(row)).length : 0,
    occ: facts?.occ ?? 0,
    left: facts?.discarded.length ?? 0,
    model: facts?.modelLine ?? "",
    scope: facts?.scope.receiptLine ?? "",
    ...(unreadable !== undefined && { unreadable }),
  };
}

export type BulkArchiveResult =
  | {
      ok: true;
      bytes: Uint8Array;
      included: { name: string; entry: string }[];
      held: HeldDoc[];
    }
  | { ok: false; error: string };

/**
 * Builds the bulk archive of the queue's records, in queue order, stamped with the given text; every
 * name in it is masked by its own rows, the other documents' rows and the protected `terms`. The
 * included and held-back documents it reports carry their names as on disk, for the user's own eyes.
 * A record with a copy in `copies` (by record id) goes in that copy, in its own format.
 */
export function buildBulkArchive(
  records: readonly ExportRecord[],
  stamp: string,
  terms: readonly string[] = [],
  copies: ReadonlyMap<string, OwnFormatCopy> = new Map(),
): BulkArchiveResult {
  const names = namesToSend(records, terms);
  const summaries = records.map((record, i) => bulkSummaryOf(record, names[i]));
  const going = records.filter((_, i) => heldReason(summaries[i]) === undefined);
  const heldBack = records.filter((_, i) => heldReason(summaries[i]) !== undefined);
  const plan = planArchive(
    summaries,
    { tool: `${PRODUCT_NAME} ${APP_VERSION}`, engine: ENGINE_LABEL, stamp },
    records.map((record) => copies.get(record.id)),
  );
  const written = zipStore(plan.entries);
  if (!written.ok) return written;
  return {
    ok: true,
    bytes: written.bytes,
    included: plan.docs.map((d, i) => ({ name: going[i].name ?? "", entry: d.entry })),
    held: plan.held.map((h, i) => heldDoc(heldBack[i].name || "document", h.reason, h.detail)),
  };
}
