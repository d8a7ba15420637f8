import { useMemo, useState } from "react";
import { buildBulkArchive, heldReason, type ExportRecord } from "../../export";
import { OWN_FORMAT_MODES, type OwnFormatMode } from "../../export/ownFormat";
import { loadProtectedTerms } from "../../strip/table";
import { BUNDLE_NAME, BUNDLE_TITLE, NOTHING_TO_BUNDLE, bulkPreview, bundleSavedText, bundleStamp, previewCounts, previewSummary } from "./bulkView";
import { messageOf } from "./exportView";
import { buildOwnFormatFiles, ownFormatOf } from "./ownFormats";
import { keptOutText, ownFormatProgress } from "./ownFormatView";
import { saveBinaryFile } from "./saveFile";
import { sourceOf } from "./sourceBytes";
import "./BulkExportBar.css";

export interface BulkExportBarProps {
  /** The whole queue, in queue order. */
  queue: readonly ExportRecord[];
  /** Locale for digit grouping; the page's own when absent. */
  locale?: string;
}

type Outcome = { kind: "saved"; text: string } | { kind: "failed"; text: string } | null;

/** Saves every exportable document of the queue as one archive; shown from two records on. */
export function BulkExportBar({ queue, locale }: BulkExportBarProps) {
  const preview = useMemo(() => bulkPreview(queue), [queue]);
  const [building, setBuilding] = useState(false);
  const [buildingLabel, setBuildingLabel] = useState("Building…");
  const [mode, setMode] = useState<OwnFormatMode>("text");
  const ownFormats = useMemo(() => queue.some((r) => ownFormatOf(r) !== undefined), [queue]);
  const [outcome, setOutcome] = useState<Outcome>(null);

  if (queue.length < 2) return null;

  const saveBundle = async () => {
    setBuilding(true);
    setOutcome(null);
    try {
      // Let "Building…" reach the screen before the archive is built in one synchronous call.
      await new Promise((resolve) => setTimeout(resolve, 0));
      // Documents in their own format are built first, each read back before it may go in.
      let keptOut: string[] = [];
      let own;
      if (ownFormats && mode !== "text") {
        const going = queue.filter((r) => heldReason(previewSummary(r)) === undefined);
        const built = await buildOwnFormatFiles(going, sourceOf, (done, total) => setBuildingLabel(ownFormatProgress(done, total)));
        keptOut = built.keptOut;
        own = { mode, files: built.files };
      }
      setBuildingLabel("Building…");
      // Names are masked by the protected terms too, as they stand now.
      const archive = buildBulkArchive(queue, bundleStamp(new Date()), loadProtectedTerms(), own);
      if (!archive.ok) throw new Error(archive.error);
      if (archive.included.length === 0) {
        setOutcome({ kind: "failed", text: NOTHING_TO_BUNDLE });
        return;
      }
      const path = await saveBinaryFile(BUNDLE_NAME, archive.bytes, BUNDLE_TITLE);
      if (path === null) return;
      setOutcome({ kind: "saved", text: bundleSavedText(archive.included.length, archive.held.length, path, locale) + keptOutText(keptOut) });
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
          {building ? buildingLabel : "Save bundle (.zip)"}
        </button>
      </div>
      {ownFormats && (
        <label className="bulkbar-own">
          Documents in their own format{" "}
          <select value={mode} disabled={building} onChange={(e) => setMode(e.target.value as OwnFormatMode)} aria-label="Documents in their own format">
            {OWN_FORMAT_MODES.map((m) => (
              <option key={m.mode} value={m.mode}>
                {m.label}
              </option>
            ))}
          </select>
        </label>
      )}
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
