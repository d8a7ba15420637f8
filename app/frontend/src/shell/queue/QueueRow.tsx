import { memo, useId, useState } from "react";
import { READING_FILL, stripBarFill, stripPercent } from "../processing/progress";
import { badgeTone, heldWellText, QUEUED_LABEL, sampleLabel } from "../processing/statusLabels";
import { READ_WITH_HIDDEN_TEXT } from "../../intake/readDocument";
import type { ShellRecord } from "../state/records";
import "../frame/formatBadge.css";

export interface QueueRowProps {
  record: ShellRecord;
  locale?: string;
  onReview(id: string): void;
  onExport(id: string): void;
  onRemove(id: string): void;
}

function StatusWell({ record, locale, onReview, onExport }: Omit<QueueRowProps, "onRemove">) {
  switch (record.state) {
    case "reading": {
      // A file waiting its turn has no bar yet; one being read shows how far it is once the reader tells.
      const waiting = record.statusLabel === QUEUED_LABEL;
      const pct = record.readPct === undefined ? undefined : stripPercent(record.readPct);
      return (
        <div className={`well well-reading${waiting ? " is-waiting" : ""}`}>
          {!waiting && (
            <div
              className="bar bar-thin"
              role="progressbar"
              aria-label="Reading file"
              aria-valuemin={pct === undefined ? undefined : 0}
              aria-valuemax={pct === undefined ? undefined : 100}
              aria-valuenow={pct}
            >
              <div className="bar-fill" style={{ width: `${pct ?? READING_FILL}%` }} />
            </div>
          )}
          <span className="well-label" title={record.statusLabel}>
            {record.statusLabel}
          </span>
        </div>
      );
    }
    case "stripping": {
      const pct = stripPercent(record.stripPct);
      return (
        <div className="well well-stripping">
          <div className="well-line">
            <span className="well-pct">{pct}%</span>
            <span className="well-label" title={record.statusLabel}>
              {record.statusLabel}
            </span>
          </div>
          <div
            className="bar bar-red"
            role="progressbar"
            aria-label={`Redacting ${record.name}`}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={pct}
          >
            <div className="bar-fill" style={{ width: `${stripBarFill(record.stripPct)}%` }} />
          </div>
        </div>
      );
    }
    case "ready": {
      const count = record.entities?.length ?? 0;
      const done = (record.sample || record.reviewed) && count > 0;
      return (
        <div className="well well-ready">
          <span className={`ring ${count > 0 ? "ring-found" : "ring-empty"}`} aria-hidden="true" />
          <span className="well-label" title={record.statusLabel}>
            {record.sample ? sampleLabel(count, locale) : record.statusLabel}
          </span>
          {(record.hiddenPassages?.length ?? 0) > 0 && (
            // Detection's label takes the well; that the file holds hidden text stays in sight beside it.
            <span className="chip-hidden-text">{READ_WITH_HIDDEN_TEXT}</span>
          )}
          {done && (
            <span className="chip-reviewed">
              Reviewed ✓
            </span>
          )}
          <button type="button" className="btn btn-small" aria-label={`Review ${record.name}`} onClick={() => onReview(record.id)}>
            Review
          </button>
          {done && (
            <button type="button" className="btn btn-small btn-dark" aria-label={`Export ${record.name}`} onClick={() => onExport(record.id)}>
              Export
            </button>
          )}
        </div>
      );
    }
    default:
      return null;
  }
}

/**
 * A held row's well. A reason too long for the well is cut to "Held" there; its full text, and the
 * technical details when there are any, are then in the row's accessible text and behind a button,
 * so neither a screen reader nor a keyboard user depends on the hover tooltip.
 */
function HeldWell(props: { reason?: string; detail?: string; cut: boolean; shown: boolean; reasonId: string; onToggle(): void }) {
  const { reason, detail, cut, shown } = props;
  const more = cut || detail !== undefined;
  return (
    <div className="well well-held" title={reason}>
      <span aria-hidden="true">⚠</span>
      <span className="well-label">{heldWellText(reason)}</span>
      {more && !shown && (
        <span className="qreason-sr">
          {cut ? reason : ""}
          {detail !== undefined ? ` Details: ${detail}` : ""}
        </span>
      )}
      {more && (
        <button type="button" className="btn btn-small qreason-toggle" aria-expanded={shown} aria-controls={props.reasonId} onClick={props.onToggle}>
          {shown ? "Hide reason" : "Why?"}
        </button>
      )}
    </div>
  );
}

/** One queue row; memoised so a progress report re-renders only the row it is about. */
export const QueueRow = memo(function QueueRow(props: QueueRowProps) {
  const { record } = props;
  const held = record.state === "held" || record.state === "error";
  const [reasonShown, setReasonShown] = useState(false);
  const reasonId = useId();
  // The well shows a reason whole when it is short; a longer one is cut to "Held" there.
  const cut = held && !!record.reason && heldWellText(record.reason) !== record.reason;
  const detail = held ? record.reasonDetail : undefined;
  const more = cut || detail !== undefined;
  return (
    <li className={`qrow${held ? " is-held" : ""}${more && reasonShown ? " shows-reason" : ""}${record.state === "stripping" ? " is-stripping" : ""}`} data-state={record.state}>
      <span className={`format-badge badge-${badgeTone(record.badge)}`}>{record.badge}</span>
      <div className="qname">
        <span className="qname-text" title={record.name}>
          {record.name}
        </span>
        {record.meta && <span className="qmeta">{record.meta}</span>}
      </div>
      {held ? (
        <HeldWell reason={record.reason} detail={detail} cut={cut} shown={reasonShown} reasonId={reasonId} onToggle={() => setReasonShown((shown) => !shown)} />
      ) : (
        <StatusWell {...props} />
      )}
      <button type="button" className="qremove" title="Remove" aria-label={`Remove ${record.name}`} onClick={() => props.onRemove(record.id)}>
        ✕
      </button>
      {more && (
        <div className="qreason" id={reasonId} hidden={!reasonShown}>
          {cut && <p className="qreason-text">{record.reason}</p>}
          {detail !== undefined && <p className="qreason-detail">Details: {detail}</p>}
        </div>
      )}
    </li>
  );
});
