import { useRef, useState } from "react";
import { DEFAULT_PDF_DPI, RedactCancelled, pdfReceiptLines, redactPdf } from "../../export/pdf";
import type { ExportRecord } from "../../export";
import { messageOf } from "./exportView";
import { pagePdfDeps } from "./pdfPageDeps";
import {
  CANCELLED_NOTE,
  CHOOSING_NOTE,
  NO_SOURCE_NOTE,
  PDF_DPI_CHOICES,
  PDF_NOTE,
  SAVE_PDF_LABEL,
  SAVE_PDF_TITLE,
  SEARCHABLE_LABEL,
  heldText,
  progressLabel,
  redactedPdfName,
} from "./redactedPdfView";
import { saveBinaryFile } from "./saveFile";
import { sourceOf } from "./sourceBytes";

type PanelState =
  | { kind: "idle" }
  | { kind: "working"; label: string }
  | { kind: "choosing" }
  | { kind: "cancelled" }
  | { kind: "held"; text: string }
  | { kind: "failed"; text: string }
  | { kind: "saved"; lines: string[] };

export interface RedactedPdfPanelProps {
  record: ExportRecord;
  blocked: boolean;
  blockedTooltip: string;
  /** A file was saved at this path; its receipt lines follow. */
  onSaved(path: string, receiptLines: string[]): void;
}

/** The export screen's "Save redacted PDF": options, progress per page, cancel, and what was done. */
export function RedactedPdfPanel({ record, blocked, blockedTooltip, onSaved }: RedactedPdfPanelProps) {
  const [dpi, setDpi] = useState<number>(DEFAULT_PDF_DPI);
  const [searchable, setSearchable] = useState(true);
  const [state, setState] = useState<PanelState>({ kind: "idle" });
  const cancelled = useRef(false);
  const source = sourceOf(record.id);
  const working = state.kind === "working" || state.kind === "choosing";

  const save = async () => {
    if (blocked || !source || working) return;
    cancelled.current = false;
    setState({ kind: "working", label: progressLabel({ stage: "drawing", page: 1, pages: record.pdf?.pages.length ?? 1 }) });
    try {
      const deps = await pagePdfDeps();
      const built = await redactPdf(source, record.entities ?? [], { dpi, searchable }, {
        ...deps,
        onProgress: (p) => setState({ kind: "working", label: progressLabel(p) }),
        cancelled: () => cancelled.current,
      });
      if (built.survivors.length > 0) return setState({ kind: "held", text: heldText(built.survivors) });
      setState({ kind: "choosing" });
      const path = await saveBinaryFile(redactedPdfName(record.name), built.bytes, SAVE_PDF_TITLE, undefined, "application/pdf");
      if (path === null) return setState({ kind: "idle" });
      const lines = pdfReceiptLines({ pages: built.pages, dpi, searchable, boxes: built.boxes }, record.pdf);
      setState({ kind: "saved", lines });
      onSaved(path, lines);
    } catch (failure) {
      if (failure instanceof RedactCancelled) return setState({ kind: "cancelled" });
      setState({ kind: "failed", text: `Couldn’t make the redacted PDF: ${messageOf(failure)}` });
    }
  };

  return (
    <section className="xpdf" aria-label="Redacted PDF">
      <p className="xpdf-note">{source ? PDF_NOTE : NO_SOURCE_NOTE}</p>
      <div className="xpdf-options">
        <label>
          Resolution{" "}
          <select value={dpi} disabled={working} onChange={(e) => setDpi(Number(e.target.value))} aria-label="Resolution">
            {PDF_DPI_CHOICES.map((d) => (
              <option key={d} value={d}>
                {d} dpi
              </option>
            ))}
          </select>
        </label>
        <label>
          <input type="checkbox" checked={searchable} disabled={working} onChange={(e) => setSearchable(e.target.checked)} />{" "}
          {SEARCHABLE_LABEL}
        </label>
      </div>
      <div className="xdock">
        <button
          type="button"
          className="btn"
          disabled={blocked || !source || working}
          title={blocked ? blockedTooltip : undefined}
          onClick={() => void save()}
        >
          {SAVE_PDF_LABEL}
        </button>
        {state.kind === "working" && (
          <button type="button" className="link-button" onClick={() => (cancelled.current = true)}>
            Cancel
          </button>
        )}
      </div>
      {state.kind === "working" && (
        <p className="xrow xrow-quiet" data-row="pdf-progress" role="status">
          {state.label}
        </p>
      )}
      {state.kind === "choosing" && (
        <p className="xrow xrow-quiet" data-row="pdf-choosing" role="status">
          {CHOOSING_NOTE}
        </p>
      )}
      {state.kind === "cancelled" && (
        <p className="xrow xrow-quiet" data-row="pdf-cancelled" role="status">
          {CANCELLED_NOTE}
        </p>
      )}
      {state.kind === "held" && (
        <p className="xrow xrow-held" data-row="pdf-held" data-tone="held" role="alert">
          ✗ {state.text}
        </p>
      )}
      {state.kind === "failed" && (
        <p className="xrow xrow-held" data-row="pdf-error" data-tone="held" role="alert">
          ✗ {state.text}
        </p>
      )}
      {state.kind === "saved" && (
        <ul className="xpdf-receipt" data-row="pdf-receipt">
          {state.lines.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      )}
    </section>
  );
}
