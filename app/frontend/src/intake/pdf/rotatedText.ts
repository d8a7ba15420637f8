// Text set at an angle (a label up the side of a table, a stamp across a page) reads along its own
// baseline, on lines of its own: mixed into the upright rows by its origin, its words would land inside
// whatever upright line happens to share that height.

/** A piece of text along a rotated baseline: x and end measured along that baseline. */
export interface RotatedPiece {
  x: number;
  end: number;
  size: number;
  str: string;
}

interface RotatedItem {
  str: string;
  transform: number[];
  width?: number;
}

// Baselines this close (user-space units, across the text's direction) are one line.
const LINE_TOLERANCE = 2;
// A shear or turn this small against the font size is an upright baseline with jitter.
const SKEW = 0.01;

/**
 * Whether a text matrix runs its baseline left to right. The sign of the vertical scale does not count:
 * fonts whose own matrix is flipped (Type 3 fonts, often) give a negative one on an ordinary line.
 */
export function isUpright(transform: readonly number[]): boolean {
  const [a, b, c, d] = transform;
  const scale = Math.max(Math.abs(a), Math.abs(d));
  return a >= 0 && Math.abs(b) <= SKEW * scale && Math.abs(c) <= SKEW * scale;
}

/**
 * Rotated items grouped into lines along their baselines, each line's pieces in reading order along it
 * and the height its baseline reaches up to; lines of one angle in the order their baselines come,
 * angles in the order they first appear.
 */
export function rotatedRows(items: readonly RotatedItem[]): { top: number; pieces: RotatedPiece[] }[] {
  const lines: { angle: number; across: number; top: number; pieces: RotatedPiece[] }[] = [];
  for (const item of items) {
    const [a, b, c, d, x, y] = item.transform;
    const angle = Math.round((Math.atan2(b, a) * 180) / Math.PI);
    const cos = Math.cos((angle * Math.PI) / 180);
    const sin = Math.sin((angle * Math.PI) / 180);
    const along = x * cos + y * sin;
    const across = -x * sin + y * cos;
    let line = lines.find((l) => l.angle === angle && Math.abs(l.across - across) <= LINE_TOLERANCE);
    if (!line) {
      line = { angle, across, top: y, pieces: [] };
      lines.push(line);
    }
    const width = typeof item.width === "number" && Number.isFinite(item.width) ? item.width : NaN;
    // The highest point of the baseline: where the text stands on the page among the upright lines.
    line.top = Math.max(line.top, y, Number.isNaN(width) ? y : y + width * sin);
    line.pieces.push({ x: along, end: along + width, size: Math.hypot(c, d), str: item.str });
  }
  const angles = [...new Set(lines.map((line) => line.angle))];
  return [...lines]
    .sort((p, q) => angles.indexOf(p.angle) - angles.indexOf(q.angle) || q.across - p.across)
    .map((line) => ({ top: line.top, pieces: [...line.pieces].sort((p, q) => p.x - q.x) }));
}
