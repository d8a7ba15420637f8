import type { ReactNode } from "react";
import type { EntityRecord } from "../../strip/table";
import { railSegments, rowShape, type RowPlace } from "./railWindow";
import type { RailWindow } from "./useRailWindow";

export interface EntityGroupProps {
  title: string;
  list: readonly EntityRecord[];
  open: boolean;
  format(n: number): string;
  /** Draw only the rows near the visible part of the rail. */
  windowed: boolean;
  win: RailWindow;
  selectedKey: string | null;
  foldKey: string | null;
  /** Rows drawn wherever they are: the selected one, the focused one, the one with its menu open. */
  pinned: ReadonlySet<string>;
  onToggle(title: string): void;
  onConfirmAll(keys: string[]): void;
  renderRow(row: EntityRecord, place: RowPlace | null): ReactNode;
}

/** One category of the entity table: its head with collapse and "Confirm all", and its rows. */
export function EntityGroup({ title, list, open, format, windowed, win, selectedKey, foldKey, pinned, onToggle, onConfirmAll, renderRow }: EntityGroupProps) {
  const waiting = list.filter((row) => row.status === "pending");
  return (
    <section className="rv-egroup" aria-label={title}>
      <div className="rv-egroup-head">
        <button type="button" className="rv-egroup-toggle" aria-expanded={open} onClick={() => onToggle(title)}>
          <span aria-hidden="true">{open ? "▾" : "▸"}</span> {title} <span className="rv-egroup-count">{format(list.length)}</span>
        </button>
        {waiting.length > 0 && (
          <button type="button" className="rv-confirm-all" onClick={() => onConfirmAll(waiting.map((row) => row.key))}>
            Confirm all {format(waiting.length)}
          </button>
        )}
      </div>
      {open && (
        <ul className="rv-erows" data-group={title}>
          {windowed ? <WindowedRows {...{ title, list, win, selectedKey, foldKey, pinned, renderRow }} /> : list.map((row) => renderRow(row, null))}
        </ul>
      )}
    </section>
  );
}

type WindowedRowsProps = Pick<EntityGroupProps, "title" | "list" | "win" | "selectedKey" | "foldKey" | "pinned" | "renderRow">;

function WindowedRows({ title, list, win, selectedKey, foldKey, pinned, renderRow }: WindowedRowsProps) {
  const listTop = win.view.lists.get(title) ?? 0;
  const heights = list.map((row) => win.heights.heightOf(row.key, rowShape(row.status === "pending", row.key === selectedKey, row.key === foldKey)));
  const kept = new Set<number>();
  list.forEach((row, i) => {
    if (pinned.has(row.key)) kept.add(i);
  });
  const segments = railSegments(heights, { top: win.view.top - listTop, bottom: win.view.bottom - listTop }, kept);
  // One flat list of keyed items: a row kept drawn while the spacers around it change stays the same
  // element (its focus with it).
  return segments.flatMap((segment): ReactNode[] =>
    segment.kind === "gap"
      ? [<li key={`gap-${segment.from}`} className="rv-erow-gap" aria-hidden="true" style={{ height: segment.height }} />]
      : list.slice(segment.from, segment.to).map((row, i) => renderRow(row, { pos: segment.from + i + 1, size: list.length })),
  );
}
