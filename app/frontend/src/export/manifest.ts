import { countPhrase } from "./phrases";
import { heldReasonText } from "./held";
import { ARCHIVE_FOLDER } from "./constants";

/** One document that goes into the archive, as the manifest lists it. */
export interface ManifestDoc {
  /** Entry name inside the archive's folder of redacted copies. */
  entry: string;
  /** Entries beside it for the same document: the document in its own format. */
  also?: string[];
  name: string;
  kept: number;
  occ: number;
  left: number;
  model: string;
  scope: string;
}

/** One document held back, with its reason key and, for a file that could not be read, why. */
export interface HeldDoc {
  name: string;
  reason: string;
  detail?: string;
}

export interface ManifestOptions {
  tool?: string;
  engine?: string;
  stamp?: string;
}

/** The manifest text, ending with one line feed. */
export function buildManifest(docs: readonly ManifestDoc[], held: readonly HeldDoc[], options: ManifestOptions = {}): string {
  const lines = ["Velmora Redact — bulk export manifest"];
  if (options.tool) lines.push(`tool: ${options.tool}`);
  if (options.engine) lines.push(`engine: ${options.engine}`);
  if (options.stamp) lines.push(`exported: ${options.stamp}`);
  lines.push(
    "",
    `${countPhrase(docs.length, "document", "documents")} in this archive, ${held.length} held back.`,
    "",
    "IN THIS ARCHIVE — each one reviewed by a person, and re-checked after",
    "redaction to confirm no listed span survived in the text:",
  );
  if (docs.length === 0) lines.push("  (none)");
  for (const doc of docs) {
    const left = doc.left !== 0 ? ` · ${doc.left} left readable on purpose` : "";
    lines.push(
      `  ${ARCHIVE_FOLDER}/${doc.entry}`,
      ...(doc.also ?? []).map((entry) => `  ${ARCHIVE_FOLDER}/${entry}`),
      `      from ${doc.name} · ${countPhrase(doc.kept, "span", "spans")} redacted in ${countPhrase(doc.occ, "place", "places")}${left}`,
    );
    if (doc.model) lines.push(`      ${doc.model}`);
    if (doc.scope) lines.push(`      ${doc.scope}`);
  }
  lines.push("", "HELD BACK — present in the app, deliberately not in this archive:");
  if (held.length === 0) lines.push("  (none)");
  for (const h of held) lines.push(`  ${h.name} — ${heldReasonText(h.reason, h.detail)}`);
  lines.push(
    "",
    "NAMES IN THIS ARCHIVE",
    "  Each document's name is masked by its own entity table, as its text is:",
    "  a file named after a client is listed as “Contract - [Person1].txt”.",
    "  Names found in the other documents, and your protected terms, are masked",
    "  in every name as well, by their kind alone: “Letter to [Person].pdf”. A",
    "  document held back before it had a table is masked that way only.",
    "",
    "NOT IN THIS ARCHIVE, EVER",
    "  The re-identification key. The key is what turns [Person1] back into a",
    "  name, and this archive is the thing you send. Save keys one at a time",
    "  from the export screen, and keep them somewhere this folder is not.",
    "",
    "WHAT THIS ARCHIVE IS NOT",
    "  These are text renderings, never the original files. Your originals are",
    "  untouched on your disk. Nothing here was uploaded: the whole run happened",
    "  on this machine, with no outbound connection from this application.",
  );
  return lines.join("\n") + "\n";
}
