// Small helpers the text benchmarks share: a median of repeated runs, a fixed-width figure and a long
// text made of one repeated unit.

/** The median time in milliseconds of `runs` calls of `fn`. */
export function median(runs: number, fn: () => unknown): number {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    fn();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

/** Milliseconds with one decimal, right-aligned for a column of figures. */
export const fmt = (ms: number): string => ms.toFixed(1).padStart(9) + " ms";

/** `unit` repeated and cut to exactly `size` UTF-16 units. */
export const repeatTo = (unit: string, size: number): string => unit.repeat(Math.ceil(size / unit.length)).slice(0, size);
