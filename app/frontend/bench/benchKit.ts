// What the pipeline and finder benchmarks share: megabyte inputs, documents of many pages, and
// timings with their lines. The machine is shared, so each figure is given as the process's CPU time
// beside the wall-clock time, with the load average the run saw.
import { loadavg } from "node:os";
import { repeatTo } from "./timing";

export const MB = 1_000_000;

/** One megabyte (a million code units) of `unit`. */
export const fill = (unit: string): string => repeatTo(unit, MB);

/** Wall-clock and CPU milliseconds of one run. */
export interface Timing {
  wall: number;
  cpu: number;
}

const cpuMs = (usage: NodeJS.CpuUsage): number => (usage.user + usage.system) / 1000;

export function timed(run: () => unknown): Timing {
  const wall = performance.now();
  const cpu = process.cpuUsage();
  run();
  return { wall: performance.now() - wall, cpu: cpuMs(process.cpuUsage(cpu)) };
}

export async function timedAsync<T>(run: () => Promise<T>): Promise<Timing & { result: T }> {
  const wall = performance.now();
  const cpu = process.cpuUsage();
  const result = await run();
  return { wall: performance.now() - wall, cpu: cpuMs(process.cpuUsage(cpu)), result };
}

/** "  812 ms CPU   1377 ms wall" */
export const timingText = (t: Timing): string => `${t.cpu.toFixed(0).padStart(6)} ms CPU ${t.wall.toFixed(0).padStart(6)} ms wall`;

/** "load average 1.20 0.95 0.80" (1, 5 and 15 minutes). */
export const loadText = (): string => "load average " + loadavg().map((l) => l.toFixed(2)).join(" ");

/** A document of `pages` pages made by `page`, separated as page breaks in read text are. */
export const pagesOf = (page: (n: number) => string, pages: number): string =>
  Array.from({ length: pages }, (_, n) => page(n)).join("\n\f\n");

/** Each finder's worst input among `inputs`, by CPU time, one line a finder. */
export function worstInputLines(finders: Record<string, (text: string) => unknown>, inputs: Record<string, string>): string[] {
  const lines: string[] = [];
  for (const [name, finder] of Object.entries(finders)) {
    let worst: Timing = { wall: 0, cpu: -1 };
    let worstInput = "";
    for (const [label, text] of Object.entries(inputs)) {
      const t = timed(() => finder(text));
      if (t.cpu > worst.cpu) {
        worst = t;
        worstInput = label;
      }
    }
    lines.push(`${name.padEnd(22)} worst ${timingText(worst)}  (${worstInput})`);
  }
  return lines;
}
