// Boxes on a page, in the page's own units: PDF points, origin top left, as the library's viewport
// at scale 1 gives them. A box is painted at any resolution by scaling it by dpi / 72.

/** A rectangle [x0, y0) – [x1, y1) in page units, and the tag it stands for. */
export interface PageBox {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
  tag: string;
}

/** Maps a point of PDF user space to page units (the viewport at scale 1). */
export type ToPage = (x: number, y: number) => [number, number];

/** The smallest box holding every point. */
export function boundsOf(points: ReadonlyArray<readonly [number, number]>, tag: string): PageBox {
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  return { x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys), tag };
}

/**
 * Widens a box to a whole number of character cells, a cell being half its height (the width of an
 * average letter at that size), centred on where it was, and lets it stand a little above and below
 * the line: the box's width then tells the number of cells, not the width of the letters under it.
 */
export function padToCells(box: PageBox, extraCells = 0): PageBox {
  const height = box.y1 - box.y0;
  if (height <= 0) return box;
  const cell = height / 2;
  const cells = Math.ceil((box.x1 - box.x0) / cell - 1e-6) + extraCells;
  const width = cells * cell;
  const middle = (box.x0 + box.x1) / 2;
  const rise = height * 0.12;
  return { x0: middle - width / 2, y0: box.y0 - rise, x1: middle + width / 2, y1: box.y1 + rise, tag: box.tag };
}

function overlaps(a: PageBox, b: PageBox): boolean {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

/** Overlapping boxes joined into one, until none overlap; the first box's tag names the union. */
export function mergeBoxes(boxes: readonly PageBox[]): PageBox[] {
  const out: PageBox[] = [];
  for (const box of boxes) {
    let current = { ...box };
    for (let i = 0; i < out.length; ) {
      if (overlaps(out[i]!, current)) {
        const other = out.splice(i, 1)[0]!;
        current = {
          x0: Math.min(other.x0, current.x0),
          y0: Math.min(other.y0, current.y0),
          x1: Math.max(other.x1, current.x1),
          y1: Math.max(other.y1, current.y1),
          tag: other.tag,
        };
        i = 0;
      } else {
        i += 1;
      }
    }
    out.push(current);
  }
  return out;
}
