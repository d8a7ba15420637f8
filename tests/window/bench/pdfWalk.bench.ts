// Time to read a generated 200-page PDF in the real window (picked in the chooser, until its queue
// row leaves "reading"), beside poppler's pdftotext on the same file. Prints figures, asserts nothing.
// Beside wall-clock time, CPU time is printed: on a shared machine it varies far less with the load.
// The idle window's own CPU use (anything it paints while nothing happens, in software under Xvfb)
// is measured first, on the empty and on the settled queue, since it competes with the reading.
import { spawnSync } from "node:child_process";
import { copyFileSync, rmSync, writeFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { pdfFixtures } from "../../fixtures/pdf/pdfFixtures.ts";
import { BENCH_PAGES as PAGES, benchPdf, installReadTimer, median, READ_TIMER, type ReadTimer } from "../../fixtures/pdf/readTiming.ts";
import { type AppWindow, cpuMilliseconds, perTestWindows, sleep, until } from "../harness.ts";
import { settledRows } from "../queue.ts";

const ROUNDS = 3;
const IDLE_MS = 5000;

const current = perTestWindows();

interface Timing {
  wallMs: number;
  cpuMs: number;
}

/** The CPU time so far of the window's web processes (the page and its workers) and of its host process, in milliseconds. */
function windowCpu(w: AppWindow): () => { web: number; host: number } {
  const web = w.webProcessPids();
  const host = w.windowPids();
  const sum = (pids: number[]) => pids.reduce((total, pid) => total + cpuMilliseconds(pid), 0);
  return () => ({ web: sum(web), host: sum(host) });
}

/** The share of one core that the window's web and host processes use over the next `IDLE_MS`. */
async function idleShare(w: AppWindow): Promise<string> {
  const cpu = windowCpu(w);
  const before = cpu();
  const start = performance.now();
  await sleep(IDLE_MS);
  const after = cpu();
  const span = performance.now() - start;
  const pct = (ms: number) => `${((ms / span) * 100).toFixed(0)} %`;
  return `web process ${pct(after.web - before.web)}, host ${pct(after.host - before.host)}`;
}

/**
 * Picks `path` and answers the page's own time from the chooser's change event to the moment the
 * file's queue row leaves "reading" (reading the bytes, walking every page, building the record), and
 * the CPU time the window's web and host processes used meanwhile.
 */
async function timedPick(w: AppWindow, path: string, name: string): Promise<Timing> {
  await w.session.execute(`(${installReadTimer.toString()})(arguments[0]);`, [name]);
  const cpu = windowCpu(w);
  const before = cpu();
  await w.chooseFiles([path]);
  const { start, end } = await until(
    `${name} to be read`,
    async () => {
      const t = await w.session.execute<ReadTimer>(READ_TIMER);
      return t.start !== null && t.end !== null ? t : undefined;
    },
    170_000,
  );
  const after = cpu();
  return { wallMs: end! - start!, cpuMs: after.web - before.web + (after.host - before.host) };
}

/** pdftotext's wall-clock and CPU time on `file`, or the reason it could not run. */
function pdftotext(file: string): Timing | string {
  const start = performance.now();
  // The shell's `times` reports the CPU time of its children: pdftotext's.
  const result = spawnSync("bash", ["-c", 'pdftotext -q "$1" - >/dev/null || exit 3; times', "bash", file], { encoding: "utf8" });
  const wallMs = performance.now() - start;
  if (result.error || result.status !== 0) return result.error?.message ?? `exit ${result.status}`;
  const [, children = ""] = result.stdout.trim().split("\n");
  const seconds = [...children.matchAll(/(\d+)m([\d.]+)s/g)].reduce((sum, m) => sum + Number(m[1]) * 60 + Number(m[2]), 0);
  return { wallMs, cpuMs: seconds * 1000 };
}

const figures = (t: Timing[]) => ({ wallMs: median(t.map((x) => x.wallMs)), cpuMs: median(t.map((x) => x.cpuMs)) });

it(`reads a ${PAGES}-page PDF in the window`, async () => {
  const bytes = await benchPdf();
  const file = join(current.home.files, "pages.pdf");
  writeFileSync(file, bytes);

  // No model: the row settles once read, with nothing else running in the page.
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  // The first span holds the page's own start-up; the second is the empty queue at rest.
  const idleEmpty = `first ${await idleShare(w)}, then ${await idleShare(w)}`;
  // The first PDF loads the library and starts its worker; that is paid once per run, outside the timing.
  const warmUp = join(current.home.files, "warm-up.pdf");
  writeFileSync(warmUp, await pdfFixtures.text());
  await w.chooseFiles([warmUp]);
  await settledRows(w, 1);

  const idleSettled = await idleShare(w);
  const inWindow: Timing[] = [];
  for (let round = 1; round <= ROUNDS; round += 1) {
    const name = `pages-${round}.pdf`;
    const path = join(current.home.files, name);
    copyFileSync(file, path);
    inWindow.push(await timedPick(w, path, name));
  }
  const read = (await settledRows(w, 1 + ROUNDS)).find((r) => r.name === "pages-1.pdf");

  const poppler = Array.from({ length: ROUNDS }, () => pdftotext(file));
  const win = figures(inWindow);
  const load = () => `load average ${loadavg()[0].toFixed(2)}`;
  console.log(`Idle window over ${IDLE_MS / 1000} s, share of one core — empty queue: ${idleEmpty}; settled queue: ${idleSettled} (${load()})`);
  console.log(
    `PDF in the window: ${PAGES} pages, ${(bytes.length / 1024).toFixed(0)} KB (${read?.meta ?? read?.reason ?? "no row"}) — ` +
      `median of ${ROUNDS} picks ${win.wallMs.toFixed(0)} ms (${(win.wallMs / PAGES).toFixed(2)} ms/page), ` +
      `CPU ${win.cpuMs.toFixed(0)} ms (web and host processes) (${load()})`,
  );
  const failed = poppler.find((p): p is string => typeof p === "string");
  if (failed !== undefined) {
    console.log(`pdftotext: unavailable (${failed})`);
    return;
  }
  const pop = figures(poppler as Timing[]);
  console.log(
    `pdftotext: median ${pop.wallMs.toFixed(0)} ms, CPU ${pop.cpuMs.toFixed(0)} ms — window/pdftotext ratio ` +
      `${(win.wallMs / pop.wallMs).toFixed(1)}× wall, ${(win.cpuMs / Math.max(pop.cpuMs, 1)).toFixed(1)}× CPU (target ≤ 3×)`,
  );
});
