/**
 * A long entity list is drawn near the visible part of the rail only: every other row stands in a
 * spacer of its height, so a decision re-renders, restyles and lays out a screenful of rows, not the
 * whole table. Short lists are drawn whole.
 */

/** Shown rows from which the rail draws only the rows near its visible part. */
export const WINDOW_FROM = 200;
/** How far beyond the visible part rows are still drawn, in CSS pixels, on each side. */
export const OVERSCAN_PX = 900;
/** A remeasured view that moved less than this keeps the rows drawn as they are. */
export const VIEW_SLACK_PX = 200;

/** Where a drawn row sits in its whole group, for a list of which only part is drawn. */
export interface RowPlace {
  pos: number;
  size: number;
}

/** A run of drawn rows [from, to), or a spacer standing for the rows [from, to). */
export type Segment = { kind: "rows"; from: number; to: number } | { kind: "gap"; from: number; to: number; height: number };

/** The visible part of the rail in a list's own coordinates: 0 is the list's top edge. */
export interface Span {
  top: number;
  bottom: number;
}

/**
 * The runs to draw and the spacers between them. A row is drawn when any of it lies within `span`
 * widened by `overscan` on both sides, or when it is pinned (selected, focused, menu open); the rows
 * in between are summed into one spacer.
 */
export function railSegments(heights: readonly number[], span: Span, pinned: ReadonlySet<number>, overscan = OVERSCAN_PX): Segment[] {
  const top = span.top - overscan;
  const bottom = span.bottom + overscan;
  const segments: Segment[] = [];
  let y = 0;
  for (let i = 0; i < heights.length; i++) {
    const h = heights[i];
    const drawn = pinned.has(i) || (y + h > top && y < bottom);
    const last = segments[segments.length - 1];
    if (drawn) {
      if (last?.kind === "rows") last.to = i + 1;
      else segments.push({ kind: "rows", from: i, to: i + 1 });
    } else if (last?.kind === "gap") {
      last.to = i + 1;
      last.height += h;
    } else {
      segments.push({ kind: "gap", from: i, to: i + 1, height: h });
    }
    y += h;
  }
  return segments;
}

/** What the rail last measured: its visible part and where each group's list begins, in scroll coordinates. */
export interface RailView {
  top: number;
  bottom: number;
  lists: ReadonlyMap<string, number>;
}

export const UNMEASURED_VIEW: RailView = { top: 0, bottom: 1200, lists: new Map() };

/** True when `next` is close enough to `prev` that the rows drawn for `prev` still cover it. */
export function sameView(prev: RailView, next: RailView, slack = VIEW_SLACK_PX): boolean {
  if (Math.abs(prev.top - next.top) >= slack || Math.abs(prev.bottom - next.bottom) >= slack) return false;
  if (prev.lists.size !== next.lists.size) return false;
  for (const [group, at] of next.lists) {
    const was = prev.lists.get(group);
    if (was === undefined || Math.abs(was - at) >= slack) return false;
  }
  return true;
}

/**
 * Row heights as last seen, by row and by shape (a row's look changes its height: a pending row
 * carries its actions on a line of their own). A row not seen in its present shape counts as the
 * mean of the rows seen in that shape, or as `fallback` before any was.
 */
export class RowHeights {
  private seen = new Map<string, { shape: string; height: number }>();
  private sums = new Map<string, { total: number; count: number }>();

  constructor(private readonly fallback: (shape: string) => number) {}

  record(key: string, shape: string, height: number): void {
    if (!(height > 0)) return;
    const was = this.seen.get(key);
    if (was && was.shape === shape && was.height === height) return;
    const sum = this.sums.get(shape) ?? { total: 0, count: 0 };
    if (was && was.shape === shape) sum.total += height - was.height;
    else {
      if (was) this.forget(was);
      sum.total += height;
      sum.count += 1;
    }
    this.sums.set(shape, sum);
    this.seen.set(key, { shape, height });
  }

  heightOf(key: string, shape: string): number {
    const was = this.seen.get(key);
    if (was && was.shape === shape) return was.height;
    const sum = this.sums.get(shape);
    return sum && sum.count > 0 ? sum.total / sum.count : this.fallback(shape);
  }

  private forget(was: { shape: string; height: number }): void {
    const sum = this.sums.get(was.shape);
    if (!sum) return;
    sum.total -= was.height;
    sum.count -= 1;
  }
}

/** The look that sets a row's height: its fold menu open, its actions on a line of their own, or one line. */
export function rowShape(pending: boolean, selected: boolean, menuOpen: boolean): "menu" | "actions" | "plain" {
  if (menuOpen) return "menu";
  return pending || selected ? "actions" : "plain";
}
