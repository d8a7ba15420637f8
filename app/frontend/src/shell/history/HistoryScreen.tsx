import type { ShellRecord } from "../state/records";
import { historyRows } from "./historyView";
import { HistoryNavIcon } from "../frame/NavIcons";
import "../frame/formatBadge.css";
import "../frame/screens.css";
import "./HistoryScreen.css";

export interface HistoryScreenProps {
  /** The shell's queue; history keeps nothing of its own. */
  queue: readonly ShellRecord[];
  /** Reopens the review of a ready document. */
  onReopen(id: string): void;
  /** Goes to the Drop step. */
  onStart(): void;
}

export function HistoryScreen({ queue, onReopen, onStart }: HistoryScreenProps) {
  const rows = historyRows(queue);
  return (
    <div className="screen history-screen">
      <h1 className="screen-title">History</h1>
      <p className="screen-sub">
        This list lives in memory for as long as the app is open — <b>closing the app clears it</b>. Nothing here is
        written to disk: the only files this app ever writes are the ones you save yourself from the Export screen.
      </p>

      {rows.length === 0 ? (
        <div className="history-empty">
          <div className="history-empty-head">
            <HistoryNavIcon size={18} />
            <b>Nothing yet this session</b>
          </div>
          <p>
            Drop a document or try the sample NDA — every run lands here with its counts for as long as the app stays
            open. Receipts are not kept here: save one from the Export screen if you need it later.
          </p>
          <button type="button" className="link-button" onClick={onStart}>
            Go to Redact
          </button>
        </div>
      ) : (
        <ul className="history-list" aria-label="Documents this session">
          {rows.map((row) => (
            <li
              key={row.id}
              className={`hrow${row.reopenable ? " is-open" : " is-warn"}${row.washed ? " is-washed" : ""}`}
              data-id={row.id}
              onClick={row.reopenable ? () => onReopen(row.id) : undefined}
            >
              <span className={`format-badge badge-${row.badgeTone}`}>{row.badge}</span>
              <span className="hname-block">
                <b className="hname" title={row.name}>
                  {row.name}
                </b>
                <span className={row.reopenable ? "hdetail" : "hdetail hdetail-warn"}>{row.detail}</span>
              </span>
              {row.reopenable && (
                <button
                  type="button"
                  className="link-button hreopen"
                  onClick={(event) => {
                    // The row's own click would reopen a second time.
                    event.stopPropagation();
                    onReopen(row.id);
                  }}
                >
                  Reopen review
                </button>
              )}
            </li>
          ))}
        </ul>
      )}

      <p className="closing-note">
        There are no log files — nothing about a run is written to disk: not counts, not stages, and never document
        content. What you see above is held in memory only, and it goes when the app does.
      </p>
    </div>
  );
}
