import { memo } from "react";
import { READING_FILL, stripBarFill, stripPercent } from "../processing/progress";
import { badgeTone, heldWellText, sampleLabel } from "../processing/statusLabels";
import type { ShellRecord } from "../state/records";

export interface QueueRowProps {
  record: ShellRecord;
  locale?: string;
  onReview(id: string): void;
  onExport(id: string): void;
  onRemove(id: string): void;
}

function StatusWell({ record, locale, onReview, onExport }: Omit<QueueRowProps, "onRemove">) {
  switch (record.state) {
    case "reading":
      return (
        <div className="well well-reading">
          <div className="bar bar-thin" role="progressbar" aria-label="Reading file">
            <div className="bar-fill" style={{ width: `${READING_FILL}%` }} />
          </div>
          <span className="well-label">{record.statusLabel}</span>
        </div>
      );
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
      return (
        <div className="well well-held" title={record.reason}>
          <span aria-hidden="true">⚠</span>
          <span className="well-label">{heldWellText(record.reason)}</span>
        </div>
      );
  }
}

/** One queue row; memoised so a progress report re-renders only the row it is about. */
export const QueueRow = memo(function QueueRow(props: QueueRowProps) {
  const { record } = props;
  const held = record.state === "held" || record.state === "error";
  return (
    <li className={`qrow${held ? " is-held" : ""}${record.state === "stripping" ? " is-stripping" : ""}`} data-state={record.state}>
      <span className={`qbadge badge-${badgeTone(record.badge)}`}>{record.badge}</span>
      <div className="qname">
        <span className="qname-text" title={record.name}>
          {record.name}
        </span>
        {record.meta && <span className="qmeta">{record.meta}</span>}
      </div>
      <StatusWell {...props} />
      <button type="button" className="qremove" title="Remove" aria-label={`Remove ${record.name}`} onClick={() => props.onRemove(record.id)}>
        ✕
      </button>
    </li>
  );
});
