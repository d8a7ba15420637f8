import { ownFormatEntryName, type OwnFormatFiles } from "./ownFormat";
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

/** Archive entry names for the documents that go: safe characters, unique regardless of letter case. */
export function archiveEntryNames(names: readonly string[]): string[] {
  const taken = new Set<string>();
  return names.map((raw) => {
    const base =
      (raw || "document")
        .replace(/\.[^./\\]+$/, "")
        .replace(/[\\/:*?"<>|]/g, "_")
        .replace(/\s+/g, " ")
        .trim() || "document";
    let name = `${base}.redacted.txt`;
    for (let k = 2; taken.has(name.toLowerCase()); k++) name = `${base} (${k}).redacted.txt`;
    taken.add(name.toLowerCase());
    return name;
  });
}

function heldDoc(name: string, reason: string, detail: string | undefined): HeldDoc {
  return detail ? { name, reason, detail } : { name, reason };
}

/**
 * Puts each going document that was built in its own format into the plan: beside its text entry, or
 * in its place, under the same (masked) name with its own extension; the manifest lists what is there.
 */
function withOwnFormats(plan: ArchivePlan, going: readonly ExportRecord[], own: OwnFormatFiles | undefined, options: ManifestOptions): ArchivePlan {
  if (!own || own.mode === "text" || own.files.size === 0) return plan;
  const [, ...copies] = plan.entries;
  const entries: ZipEntry[] = [];
  const docs = plan.docs.map((doc, i) => {
    const file = own.files.get(going[i]!.id);
    const text = copies[i]!;
    if (!file) {
      entries.push(text);
      return doc;
    }
    const entry = ownFormatEntryName(doc.entry, file.extension);
    const built = { name: `${ARCHIVE_FOLDER}/${entry}`, data: file.bytes };
    if (own.mode === "instead") {
      entries.push(built);
      return { ...doc, entry };
    }
    entries.push(text, built);
    return { ...doc, also: [entry] };
  });
  return { entries: [{ name: MANIFEST_NAME, data: buildManifest(docs, plan.held, options) }, ...entries], docs, held: plan.held };
}

/** Splits the summaries into documents that go and documents held back, and lays out the entries. */
export function planArchive(summaries: readonly BulkSummary[], options: ManifestOptions = {}): ArchivePlan {
  const going: BulkSummary[] = [];
  const held: HeldDoc[] = [];
  for (const summary of summaries) {
    const reason = heldReason(summary);
    if (reason) held.push(heldDoc(summary.name || "document", reason, summary.unreadable));
    else going.push(summary);
  }
  const entryNames = archiveEntryNames(going.map((s) => s.name));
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
    ...going.map((s, i) => ({ name: `${ARCHIVE_FOLDER}/${entryNames[i]}`, data: s.redacted })),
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
 */
export function buildBulkArchive(
  records: readonly ExportRecord[],
  stamp: string,
  terms: readonly string[] = [],
  own?: OwnFormatFiles,
): BulkArchiveResult {
  const names = namesToSend(records, terms);
  const summaries = records.map((record, i) => bulkSummaryOf(record, names[i]));
  const going = records.filter((_, i) => heldReason(summaries[i]) === undefined);
  const heldBack = records.filter((_, i) => heldReason(summaries[i]) !== undefined);
  const options = { tool: `${PRODUCT_NAME} ${APP_VERSION}`, engine: ENGINE_LABEL, stamp };
  const plan = withOwnFormats(planArchive(summaries, options), going, own, options);
  const written = zipStore(plan.entries);
  if (!written.ok) return written;
  return {
    ok: true,
    bytes: written.bytes,
    included: plan.docs.map((d, i) => ({ name: going[i].name ?? "", entry: d.entry })),
    held: plan.held.map((h, i) => heldDoc(heldBack[i].name || "document", h.reason, h.detail)),
  };
}
