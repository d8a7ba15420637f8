/** Width of a stripping row's bar: the percentage, never below 2 so a start is visible. */
export function stripBarFill(pct: number | undefined): number {
  const value = Number.isFinite(pct) ? (pct as number) : 0;
  return Math.min(100, Math.max(2, value));
}

/** The percentage shown beside the bar and announced with it: 0 to 100, 0 while unset. */
export function stripPercent(pct: number | undefined): number {
  const value = Number.isFinite(pct) ? Math.round(pct as number) : 0;
  return Math.min(100, Math.max(0, value));
}

/** The reading bar sits at a fixed point: intake reports no progress of its own. */
export const READING_FILL = 55;
