import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { RowHeights, UNMEASURED_VIEW, sameView, type RailView } from "./railWindow";

// Heights before any row of a shape was seen: one line, and one line with the actions under it.
const FIRST_GUESS: Readonly<Record<string, number>> = { plain: 36, actions: 62, menu: 240 };

export interface RailWindow {
  /** The visible part of the rail and where each group's list begins, as last measured. */
  view: RailView;
  heights: RowHeights;
  /** Ref callback for a drawn row: its height is kept for when it is no longer drawn. */
  observe(el: HTMLElement | null): (() => void) | undefined;
  /** Scrolls a drawn row into view: smoothly when near, at once when far (the rows between are not drawn yet). */
  reveal(el: Element): void;
}

/**
 * Measures the rail for a windowed list: after every render, on scroll (once per frame) and on
 * resize. A view within reach of the last one keeps the rows drawn, so a decision does not redraw
 * the list for it.
 */
export function useRailWindow(railRef: React.RefObject<HTMLElement | null>, windowed: boolean): RailWindow {
  const [view, setView] = useState<RailView>(UNMEASURED_VIEW);
  const heights = useMemo(() => new RowHeights((shape) => FIRST_GUESS[shape] ?? FIRST_GUESS.plain), []);
  const viewRef = useRef(view);
  viewRef.current = view;
  // A row jumped to from afar may move once the rows around it are drawn: looked at again then.
  const following = useRef<{ el: Element; from: RailView } | null>(null);

  const measure = useCallback(() => {
    const rail = railRef.current;
    if (!rail) return;
    const lists = new Map<string, number>();
    for (const list of Array.from(rail.querySelectorAll<HTMLElement>("ul[data-group]"))) lists.set(list.dataset.group ?? "", list.offsetTop);
    const next: RailView = { top: rail.scrollTop, bottom: rail.scrollTop + rail.clientHeight, lists };
    setView((prev) => (sameView(prev, next) ? prev : next));
  }, [railRef]);

  useLayoutEffect(() => {
    if (!windowed) return;
    const jump = following.current;
    const rail = railRef.current;
    if (jump && rail && jump.from !== view) {
      following.current = null;
      if (jump.el.isConnected && !within(rail, jump.el)) jump.el.scrollIntoView({ block: "nearest" });
    }
    measure();
  });

  useEffect(() => {
    const rail = railRef.current;
    if (!rail || !windowed) return;
    let frame = 0;
    const soon = () => {
      if (frame === 0) {
        frame = requestAnimationFrame(() => {
          frame = 0;
          measure();
        });
      }
    };
    rail.addEventListener("scroll", soon, { passive: true });
    const resized = new ResizeObserver(soon);
    resized.observe(rail);
    return () => {
      rail.removeEventListener("scroll", soon);
      resized.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [railRef, windowed, measure]);

  const observer = useMemo(
    () =>
      new ResizeObserver((entries) => {
        for (const entry of entries) {
          const el = entry.target as HTMLElement;
          const { row, shape } = el.dataset;
          const height = entry.borderBoxSize?.[0]?.blockSize ?? el.getBoundingClientRect().height;
          if (row !== undefined && shape !== undefined) heights.record(row, shape, height);
        }
      }),
    [heights],
  );
  useEffect(() => () => observer.disconnect(), [observer]);

  const observe = useCallback(
    (el: HTMLElement | null) => {
      if (!el) return undefined;
      observer.observe(el);
      return () => observer.unobserve(el);
    },
    [observer],
  );

  const reveal = useCallback(
    (el: Element) => {
      const rail = railRef.current;
      if (!rail) return;
      const far = Math.abs(centreOf(el) - centreOf(rail)) > rail.clientHeight * 2;
      el.scrollIntoView({ block: "nearest", behavior: far ? "auto" : "smooth" });
      if (far) following.current = { el, from: viewRef.current };
    },
    [railRef],
  );

  return { view, heights, observe, reveal };
}

function centreOf(el: Element): number {
  const box = el.getBoundingClientRect();
  return box.top + box.height / 2;
}

function within(outer: Element, inner: Element): boolean {
  const a = outer.getBoundingClientRect();
  const b = inner.getBoundingClientRect();
  return b.top >= a.top && b.bottom <= a.bottom;
}
