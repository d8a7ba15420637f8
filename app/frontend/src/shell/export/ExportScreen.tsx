import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { buildNameKeyJson, buildNameKeyText, buildReceipt, computeExportFacts, pictureReceiptLine, type ExportRecord } from "../../export";
import { copyText } from "./copyText";
import {
  BLOCKED_TOOLTIP,
  CLIPBOARD_ERROR,
  CLOSED_LINE,
  COPIED_LABEL,
  COPIED_MS,
  COPY_LABEL,
  COPY_TOOLTIP,
  GATE_LINE,
  INTRO_LINE,
  QUIET_NOTE,
  TAGS_NOTE,
  UNREVIEWED_ROW,
  checkRows,
  exportGate,
  nextNote,
  queueLinkLabel,
  receiptCardRows,
  saveErrorText,
  saveRequest,
  summaryPieces,
  type Piece,
  type SaveKind,
  type Tone,
} from "./exportView";
import { saveBinaryFile, saveTextFile } from "./saveFile";
import { KEEP_PICTURES_LABEL, SAVE_WORD_LABEL, SAVE_WORD_TITLE, isWordRecord, wordCopy } from "./wordCopy";
import { RedactedPdfPanel } from "./RedactedPdfPanel";
import "./ExportScreen.css";

export interface ExportScreenProps {
  /** The selected document, or none. */
  record: ExportRecord | null | undefined;
  /** Locale for digit grouping; the page's own when absent. */
  locale?: string;
  /** Open the review of the shown document (offered on the review gate). */
  onOpenReview?(): void;
  /** Back to the review step. */
  onBack?(): void;
  /** Back to the queue. */
  onHome?(): void;
  /** Open the next document waiting for review; pass it only when there is one. */
  onNext?(): void;
}

function Pieces({ pieces }: { pieces: readonly Piece[] }) {
  return (
    <>
      {pieces.map((piece, i) => (typeof piece === "string" ? piece : <b key={i}>{piece.bold}</b>))}
    </>
  );
}

function Row({ tone, id, children }: { tone: Tone; id?: string; children: ReactNode }) {
  return (
    <p className={`xrow xrow-${tone}`} data-row={id} data-tone={tone}>
      {children}
    </p>
  );
}

/** The receipt with its line on the Word copy's pictures, for a Word document that has any. */
function withPictureLine(receipt: string, record: ExportRecord, keepImages: boolean): string {
  const line = isWordRecord(record) ? pictureReceiptLine(record.docx, keepImages) : undefined;
  return line === undefined ? receipt : `${receipt.replace(/\n$/, "")}\n${line}\n`;
}

/** Step 3: what the export holds and does not, and the copy and save actions behind their gates. */
export function ExportScreen(props: ExportScreenProps) {
  const gate = exportGate(props.record);
  if (gate === "closed" || !props.record) {
    return (
      <div className="screen export-screen">
        <h1 className="screen-title">Export</h1>
        <p className="screen-sub">{CLOSED_LINE}</p>
      </div>
    );
  }
  if (gate === "unreviewed") {
    return (
      <div className="screen export-screen">
        <h1 className="screen-title">Export</h1>
        <p className="screen-sub">{GATE_LINE}</p>
        <Row tone="amber" id="unreviewed">
          {UNREVIEWED_ROW}
        </Row>
        {props.onOpenReview && (
          <button type="button" className="btn btn-primary" onClick={props.onOpenReview}>
            Open the review
          </button>
        )}
      </div>
    );
  }
  // A new document is a new screen: saved path, copied flag and error start over.
  return <FullExport key={props.record.id} {...props} record={props.record} />;
}

function FullExport({ record, locale, onBack, onHome, onNext }: ExportScreenProps & { record: ExportRecord }) {
  const facts = useMemo(() => computeExportFacts(record), [record]);
  const [keepImages, setKeepImages] = useState(false);
  const texts = useMemo(
    () => (facts ? { receipt: withPictureLine(buildReceipt(record, facts), record, keepImages), keyText: buildNameKeyText(record, facts), keyJson: buildNameKeyJson(record, facts) } : null),
    [record, facts, keepImages],
  );
  const [savedPath, setSavedPath] = useState<string | null>(null);
  const [copied, setCopied] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // What a saved redacted PDF adds to the receipt.
  const [pdfLines, setPdfLines] = useState<string[]>([]);
  const copiedTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  if (!facts || !texts) return null;
  const blocked = facts.exportBlocked;
  const summary = summaryPieces(facts, record.entities?.length ?? 0, locale);

  const save = async (kind: SaveKind) => {
    if (kind === "redacted" && blocked) return;
    setError(null);
    const request = saveRequest(kind, facts, kind === "receipt" && pdfLines.length > 0 ? { ...texts, receipt: [texts.receipt, ...pdfLines].join("\n") } : texts);
    try {
      const path = await saveTextFile(request.name, request.text, request.title);
      if (path !== null) setSavedPath(path);
    } catch (failure) {
      setError(saveErrorText(failure));
    }
  };

  const saveWord = async () => {
    if (blocked) return;
    setError(null);
    try {
      const made = await wordCopy(record, facts.base, keepImages);
      if (!made.ok) throw new Error(made.error);
      const path = await saveBinaryFile(made.name, made.bytes, SAVE_WORD_TITLE);
      if (path !== null) setSavedPath(path);
    } catch (failure) {
      setError(saveErrorText(failure));
    }
  };

  const copy = async () => {
    if (blocked) return;
    setError(null);
    try {
      await copyText(facts.red);
    } catch {
      setError(CLIPBOARD_ERROR);
      return;
    }
    setCopied(true);
    clearTimeout(copiedTimer.current);
    copiedTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  return (
    <div className="screen export-screen">
      {onBack && (
        <button type="button" className="link-button xback" onClick={onBack}>
          ← Back to review
        </button>
      )}
      <h1 className="screen-title">Export</h1>
      <p className="screen-sub">{INTRO_LINE}</p>

      <p className="xsummary" data-row="summary">
        <b>{summary.lead}</b>
        {summary.tail}
      </p>

      <div className="xchecks">
        {checkRows(record, facts, locale).map((row) => (
          <Row key={row.id} tone={row.tone} id={row.id}>
            <Pieces pieces={row.pieces} />
          </Row>
        ))}
        {facts.scope.headline && (
          <p className="xrow xrow-amber xheadline" data-row="headline" data-tone="amber">
            ⚠ {facts.scope.headline}
          </p>
        )}
      </div>

      <section className="xreceipt" aria-labelledby="xreceipt-title">
        <h2 id="xreceipt-title">Receipt</h2>
        <dl>
          {receiptCardRows(facts, locale).map((row) => (
            <div key={row.label} className="xreceipt-row">
              <dt>{row.label}</dt>
              <dd>{row.text}</dd>
            </div>
          ))}
        </dl>
        <button type="button" className="btn" onClick={() => void save("receipt")}>
          Export receipt
        </button>
      </section>

      <div className="xdock">
        <button
          type="button"
          className="btn btn-primary"
          disabled={blocked}
          title={blocked ? BLOCKED_TOOLTIP : COPY_TOOLTIP}
          onClick={() => void copy()}
        >
          {copied ? COPIED_LABEL : COPY_LABEL}
        </button>
        <button
          type="button"
          className="btn"
          disabled={blocked}
          title={blocked ? BLOCKED_TOOLTIP : undefined}
          onClick={() => void save("redacted")}
        >
          Save as file…
        </button>
        {isWordRecord(record) && (
          <button type="button" className="btn" disabled={blocked} title={blocked ? BLOCKED_TOOLTIP : undefined} onClick={() => void saveWord()}>
            {SAVE_WORD_LABEL}
          </button>
        )}
      </div>
      {isWordRecord(record) && (
        <label className="xkeep">
          <input type="checkbox" checked={keepImages} onChange={(e) => setKeepImages(e.target.checked)} /> {KEEP_PICTURES_LABEL}
        </label>
      )}

      {record.pdf && (
        <RedactedPdfPanel
          record={record}
          blocked={blocked}
          blockedTooltip={BLOCKED_TOOLTIP}
          onSaved={(path, lines) => {
            setError(null);
            setSavedPath(path);
            setPdfLines(lines);
          }}
        />
      )}

      <div className="xkey" data-tone="amber">
        <p>
          ⚠ <b>The two name keys below reverse every redaction in this document.</b> Keep them on this computer — never attach
          either one to the redacted copy.
        </p>
        <p className="xkey-buttons">
          <button type="button" className="link-button" onClick={() => void save("keyText")}>
            Name key (.txt)
          </button>
          {" · "}
          <button type="button" className="link-button" onClick={() => void save("keyJson")}>
            Name key (.json)
          </button>
        </p>
        <p className="xkey-note">{TAGS_NOTE}</p>
      </div>

      {savedPath !== null && (
        <p className="xrow xrow-green" data-row="saved" data-tone="green" role="status">
          Saved: {savedPath}
        </p>
      )}
      {error !== null && (
        <p className="xrow xrow-held" data-row="error" data-tone="held" role="alert">
          ✗ {error}
        </p>
      )}

      <nav className="xlinks" aria-label="After export">
        {onNext && (
          <button type="button" className="link-button" onClick={onNext}>
            Next document to review →
          </button>
        )}
        {onHome && (
          <button type="button" className="link-button" onClick={onHome}>
            {queueLinkLabel(savedPath !== null)}
          </button>
        )}
      </nav>

      <p className="xnote">{nextNote(facts)}</p>
      <p className="xnote xnote-quiet">{QUIET_NOTE}</p>
    </div>
  );
}
