import { useEffect, useRef, type ReactNode } from "react";
import { batchLines } from "../processing/batchProgress";
import { queueCounts } from "../processing/statusLabels";
import type { ShellRecord } from "../state/records";
import { EngineNote } from "./EngineNote";
import { LockIcon } from "../frame/icons";
import { QueueRow } from "./QueueRow";
import { Sheets } from "../frame/Sheets";
import { useDropTarget } from "./useDropTarget";
import "../frame/formatBadge.css";
import "./QueueScreen.css";

export const CHOOSER_ACCEPT =
  ".txt,.md,.docx,.pdf,.png,.jpg,.jpeg,.tif,.tiff,text/plain,text/markdown,application/pdf,application/vnd.openxmlformats-officedocument.wordprocessingml.document,image/png,image/jpeg,image/tiff";

/** What reading costs, said plainly: text is quick, long PDFs take a moment per page, scans longer. */
export const READING_TAKES =
  "Reading is local. Text and Word files read in seconds; a PDF takes a moment per page, and a scanned page is read by OCR, which takes several seconds a page.";

export interface QueueScreenProps {
  queue: ShellRecord[];
  locale?: string;
  engineNote: string | null;
  engineFailed: boolean;
  onRetryEngine(): void;
  /** Opens the first-run screen; given while the model is missing or refused. */
  onSetupModel?: () => void;
  onDrop(data: DataTransfer): void;
  onBrowse(files: File[]): void;
  onAddSample(): void;
  onShowNetwork(): void;
  onReview(id: string): void;
  onExport(id: string): void;
  onRemove(id: string): void;
  /** The bulk export bar, shown under the rows while the queue holds two or more records. */
  bulkBar?: ReactNode;
}

function DropCard({ onDrop, onBrowse, onShowNetwork }: { onDrop(d: DataTransfer): void; onBrowse(): void; onShowNetwork(): void }) {
  const { marked, handlers } = useDropTarget(onDrop);
  return (
    <section className={`dropcard${marked ? " is-marked" : ""}`} aria-label="Drop zone" {...handlers}>
      <div className="dropcard-body" onClick={onBrowse}>
        <Sheets />
        <h2 className="dropcard-title">Drop files or folders here</h2>
        <p className="dropcard-types">PDF, Word (.docx), plain text, or scanned pages (PNG, JPEG, TIFF)</p>
        <button
          type="button"
          className="btn btn-primary"
          onClick={(event) => {
            event.stopPropagation();
            onBrowse();
          }}
        >
          Browse files
        </button>
        <p className="dropcard-hint">
          or press <kbd>Ctrl</kbd>+<kbd>O</kbd> to browse
        </p>
      </div>
      <footer className="dropcard-foot">
        <LockIcon />
        <span>Read entirely on this machine — nothing is uploaded, ever.</span>
        <button type="button" className="link-button" onClick={onShowNetwork}>
          See the network record
        </button>
      </footer>
    </section>
  );
}

function DropBar({ onDrop, onBrowse, moving }: { onDrop(d: DataTransfer): void; onBrowse(): void; moving: boolean }) {
  const { marked, handlers } = useDropTarget(onDrop);
  return (
    <button type="button" className={`dropbar${marked ? " is-marked" : ""}`} onClick={onBrowse} {...handlers}>
      <Sheets small moving={moving} />
      <span>
        Drop more files or folders — or <u>browse</u>
      </span>
    </button>
  );
}

function EmptyQueue(props: QueueScreenProps & { browse(): void }) {
  return (
    <>
      <h1 className="screen-title">Drop a document to redact</h1>
      <p className="screen-sub">Read on this machine — you review everything it finds before anything is exported.</p>
      <EngineNote text={props.engineNote} failed={props.engineFailed} onRetry={props.onRetryEngine} onSetup={props.onSetupModel} />
      <DropCard onDrop={props.onDrop} onBrowse={props.browse} onShowNetwork={props.onShowNetwork} />
      <div className="empty-columns">
        <section className="next-steps" aria-labelledby="next-steps-title">
          <h2 id="next-steps-title">What happens next</h2>
          <ol>
            <li>
              <b>Drop</b> — read on this machine; scanned pages are read by OCR and flagged for you to check
            </li>
            <li>
              <b>Review</b> — everything found, in one table, approved by you
            </li>
            <li>
              <b>Export</b> — only the redacted copy ever leaves
            </li>
          </ol>
        </section>
        <section className="sample-start" aria-labelledby="sample-title">
          <h2 id="sample-title">Start somewhere safe</h2>
          <button type="button" className="sample-button" onClick={props.onAddSample}>
            <span className="format-badge badge-grey">NDA</span>
            <span className="sample-text">
              <span className="sample-name">Try it on a sample NDA</span>
              <span className="sample-meta">1 page · 14 entities · the whole flow, no real data</span>
            </span>
            <span className="sample-go">Try the sample</span>
          </button>
        </section>
      </div>
      <p className="closing-note">
        Scanned pages and page images are read by OCR on this machine — nothing is uploaded. Each page read that way is
        flagged for you to check against the original, and a page it cannot read with confidence is held, not guessed.
      </p>
    </>
  );
}

function FilledQueue(props: QueueScreenProps & { browse(): void }) {
  const { queue } = props;
  return (
    <>
      <h1 className="screen-title">Documents</h1>
      <p className="screen-sub">Drop more anytime — everything found waits for your review before anything exports.</p>
      <EngineNote text={props.engineNote} failed={props.engineFailed} onRetry={props.onRetryEngine} onSetup={props.onSetupModel} />
      {/* The sheets move only while a document is being redacted: reading is over in seconds and
          shows on its row, and an animation painted meanwhile would take the processor from it. */}
      <DropBar onDrop={props.onDrop} onBrowse={props.browse} moving={queue.some((record) => record.state === "stripping")} />
      <h2 className="queue-heading">
        Queue <span className="queue-counts">{queueCounts(queue.map((r) => r.state), props.locale)}</span>
      </h2>
      {batchLines(queue, props.locale).map((line, i) => (
        <p key={i} className="queue-batch" role="status">
          {line}
        </p>
      ))}
      <ul className="queue" aria-label="Queue">
        {queue.map((record) => (
          <QueueRow
            key={record.id}
            record={record}
            locale={props.locale}
            onReview={props.onReview}
            onExport={props.onExport}
            onRemove={props.onRemove}
          />
        ))}
      </ul>
      {queue.length >= 2 && props.bulkBar}
      <details className="held-why">
        <summary>Why files get held — and the honest workarounds</summary>
        <p>
          Scanned pages are read by OCR on this machine; a page it cannot read with enough confidence is held rather than
          guessed at.
          Spreadsheets: save each sheet as CSV. Slide decks: File → Export → outline text. Emails: in Outlook, File → Save As
          → Text. Legacy .doc: re-save as .docx. Conversions lose images, charts, comments and hidden tabs — if the sensitive
          bits might live there, wait for native support.
        </p>
      </details>
      <p className="closing-note">
        {props.engineFailed ? `${READING_TAKES} While the engine is offline, open a document and select text to redact it manually — the export works the same.` : `${READING_TAKES} Redaction runs at roughly 3 minutes per 7,000 words on CPU.`}
      </p>
    </>
  );
}

/** The Drop step: the drop card on an empty queue, else the slim bar and the queue rows. */
export function QueueScreen(props: QueueScreenProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const browse = () => chooser.current?.click();

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === "o" || event.key === "O")) {
        event.preventDefault();
        chooser.current?.click();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  return (
    <div className="screen queue-screen">
      <input
        ref={chooser}
        className="chooser"
        type="file"
        multiple
        accept={CHOOSER_ACCEPT}
        tabIndex={-1}
        aria-hidden="true"
        onChange={(event) => {
          const files = Array.from(event.currentTarget.files ?? []);
          // Reset so that picking the same files again still reports a change.
          event.currentTarget.value = "";
          if (files.length > 0) props.onBrowse(files);
        }}
      />
      {props.queue.length === 0 ? <EmptyQueue {...props} browse={browse} /> : <FilledQueue {...props} browse={browse} />}
    </div>
  );
}
