import { useMemo, useState } from "react";
import { buildBulkArchive, type ExportRecord, type SourceFormat } from "../../export";
import { loadProtectedTerms } from "../../strip/table";
import { BUNDLE_NAME, BUNDLE_TITLE, NOTHING_TO_BUNDLE, bulkPreview, bundleSavedText, bundleStamp, previewCounts } from "./bulkView";
import { messageOf } from "./exportView";
import { ownFormatCopies } from "./ownFormat";
import { saveBinaryFile } from "./saveFile";
import "./BulkExportBar.css";

export interface BulkExportBarProps {
  /** The whole queue, in queue order. */
  queue: readonly ExportRecord[];
  /** Locale for digit grouping; the page's own when absent. */
  locale?: string;
  /** Source formats whose documents go into the archive in their own format (the setting); none by default. */
  ownFormats?: ReadonlySet<SourceFormat>;
}

const TEXT_ONLY: ReadonlySet<SourceFormat> = new Set();

type Outcome = { kind: "saved"; text: string } | { kind: "failed"; text: string } | null;

/** Saves every exportable document of the queue as one archive; shown from two records on. */
export function BulkExportBar({ queue, locale, ownFormats = TEXT_ONLY }: BulkExportBarProps) {
  const preview = useMemo(() => bulkPreview(queue), [queue]);
  const [building, setBuilding] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);

  if (queue.length < 2) return null;

  const saveBundle = async () => {
    setBuilding(true);
    setOutcome(null);
    try {
      // Let "Building…" reach the screen before the archive is built in one synchronous call.
      await new Promise((resolve) => setTimeout(resolve, 0));
      // Names are masked by the protected terms too, as they stand now.
      const copies = await ownFormatCopies(queue, ownFormats);
      const archive = buildBulkArchive(queue, bundleStamp(new Date()), loadProtectedTerms(), copies);
      if (!archive.ok) throw new Error(archive.error);
      if (archive.included.length === 0) {
        setOutcome({ kind: "failed", text: NOTHING_TO_BUNDLE });
        return;
      }
      const path = await saveBinaryFile(BUNDLE_NAME, archive.bytes, BUNDLE_TITLE);
      if (path === null) return;
      setOutcome({ kind: "saved", text: bundleSavedText(archive.included.length, archive.held.length, path, locale) });
    } catch (failure) {
      setOutcome({ kind: "failed", text: `Bundle failed: ${messageOf(failure)}` });
    } finally {
      setBuilding(false);
    }
  };

  return (
    <section className="bulkbar" aria-label="Bulk export">
      <div className="bulkbar-line">
        <b>Export all reviewed as one folder</b>{" "}
        <span className="bulkbar-counts">{previewCounts(preview, locale)}</span>
        <button
          type="button"
          className="btn btn-primary bulkbar-save"
          disabled={building || preview.going === 0}
          onClick={() => void saveBundle()}
        >
          {building ? "Building…" : "Save bundle (.zip)"}
        </button>
      </div>
      {preview.held.length > 0 && (
        <ul className="bulkbar-held" aria-label="Held back">
          {preview.held.map((item, i) => (
            <li key={i}>
              <b>{item.name}</b> — {item.text}
            </li>
          ))}
        </ul>
      )}
      {outcome?.kind === "saved" && (
        <p className="bulkbar-result bulkbar-saved" role="status">
          <span className="bulkbar-mark">✓</span> {outcome.text}
        </p>
      )}
      {outcome?.kind === "failed" && (
        <p className="bulkbar-result bulkbar-failed" role="alert">
          <span className="bulkbar-mark">⚠</span> {outcome.text}
        </p>
      )}
      <p className="bulkbar-note">
        The archive holds the redacted text and a MANIFEST.txt naming everything included and everything held back.{" "}
        <b>The name key is never in it</b> — save keys one at a time from the export screen, and keep them somewhere this folder
        is not.
      </p>
    </section>
  );
}
