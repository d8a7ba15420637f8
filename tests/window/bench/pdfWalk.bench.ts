// Time to read a generated 200-page PDF in the real window (picked in the chooser, until its queue
// row leaves "reading"), beside poppler's pdftotext on the same file. Prints figures, asserts nothing.
// Beside wall-clock time, CPU time is printed: on a shared machine it varies far less with the load.
// It is split by the web process's threads, so the library's worker, the page's own thread, the
// script compiler and the painting can be told apart. The idle window's own CPU use (anything it
// paints while nothing happens, in software under Xvfb) is measured first, on the empty and on the
// settled queue, since it would compete with the reading.
import { copyFileSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";
import { it } from "vitest";
import { pdfFixtures } from "../../fixtures/pdf/pdfFixtures.ts";
import {
  BENCH_PAGES as PAGES,
  benchColumnsPdf,
  benchPdf,
  installReadTimer,
  median,
  pdftotextMedians,
  READ_TIMER,
  type ReadTimer,
} from "../../fixtures/pdf/readTiming.ts";
import { type AppWindow, perTestWindows, sleep } from "../harness.ts";
import { type Row, settledRows } from "../queue.ts";

// Five picks: the machine's own noise moves a single pick by a third.
const ROUNDS = 5;
const IDLE_MS = 5000;
const SETTLE_MS = 1000;
const READ_LIMIT_MS = 170_000;

const current = perTestWindows();

// The plain pages, and the same lines in two columns, which the walk cuts into blocks.
const DOCUMENTS: [string, () => Promise<Uint8Array>][] = [
  ["one column", benchPdf],
  ["two columns", benchColumnsPdf],
];

/** Where the window's CPU time goes, by the threads' names (Linux cuts them to 15 characters). */
const THREAD_GROUPS: [string, RegExp][] = [
  ["library worker", /^WebCore: Worker$/],
  ["page thread", /^WebKitWebProces$/],
  ["script compiler", /^JITWorker$/],
  ["painting", /^(llvmpipe-\d+|.*Compositor|Skia\w*Worker)$/],
];
type Group = (typeof THREAD_GROUPS)[number][0] | "host" | "other";

type CpuByGroup = Map<Group, number>;

interface Timing {
  wallMs: number;
  cpu: CpuByGroup;
}

const total = (cpu: CpuByGroup) => [...cpu.values()].reduce((sum, ms) => sum + ms, 0);

/** CPU milliseconds so far of every thread of `pid`, grouped; threads that end meanwhile drop out. */
function addThreads(pid: number, into: CpuByGroup, host: boolean): void {
  let tids: string[];
  try {
    tids = readdirSync(`/proc/${pid}/task`);
  } catch {
    return;
  }
  for (const tid of tids) {
    let stat: string;
    try {
      stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
    } catch {
      continue;
    }
    const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    // utime and stime, in clock ticks of 1/100 s on Linux.
    const ms = (Number(fields[11]) + Number(fields[12])) * 10;
    const group: Group = host ? "host" : (THREAD_GROUPS.find(([, pattern]) => pattern.test(name))?.[0] ?? "other");
    into.set(group, (into.get(group) ?? 0) + ms);
  }
}

/** The window's CPU time so far: its web processes' threads by group, and its host process. */
function windowCpu(w: AppWindow): () => CpuByGroup {
  const web = w.webProcessPids();
  const host = w.windowPids();
  return () => {
    const cpu: CpuByGroup = new Map();
    for (const pid of web) addThreads(pid, cpu, false);
    for (const pid of host) addThreads(pid, cpu, true);
    return cpu;
  };
}

function since(before: CpuByGroup, after: CpuByGroup): CpuByGroup {
  return new Map([...after].map(([group, ms]) => [group, Math.max(0, ms - (before.get(group) ?? 0))]));
}

/** The share of one core that the window uses over the next `IDLE_MS`. */
async function idleShare(w: AppWindow): Promise<string> {
  const cpu = windowCpu(w);
  const before = cpu();
  const start = performance.now();
  await sleep(IDLE_MS);
  const used = since(before, cpu());
  return `${((total(used) / (performance.now() - start)) * 100).toFixed(0)} %`;
}

/**
 * Picks `path` and answers the page's own time from the chooser's change event to the moment the
 * file's queue row leaves "reading" (reading the bytes, walking every page, building the record), and
 * the CPU time the window used meanwhile. The page is asked often, so little of what follows the
 * reading (the document's redaction starts at once) is counted with it.
 */
async function timedPick(w: AppWindow, path: string, name: string): Promise<Timing> {
  await w.session.execute(`(${installReadTimer.toString()})(arguments[0]);`, [name]);
  const cpu = windowCpu(w);
  const before = cpu();
  await w.chooseFiles([path]);
  const limit = Date.now() + READ_LIMIT_MS;
  for (;;) {
    const { start, end } = await w.session.execute<ReadTimer>(READ_TIMER);
    if (start !== null && end !== null) return { wallMs: end - start, cpu: since(before, cpu()) };
    if (Date.now() > limit) throw new Error(`gave up waiting for ${name} to be read`);
    await sleep(10);
  }
}

const load = () => `load average ${loadavg()[0].toFixed(2)}`;

it(`reads a ${PAGES}-page PDF in the window`, async () => {
  // No model: the row settles once read, with nothing else running in the page.
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  // The first span holds the page's own start-up; the second is the empty queue at rest.
  const idleEmpty = `${await idleShare(w)} in the first ${IDLE_MS / 1000} s, then ${await idleShare(w)}`;
  // The first PDF loads the library and starts its worker; that is paid once per run, outside the timing.
  const warmUp = join(current.home.files, "warm-up.pdf");
  writeFileSync(warmUp, await pdfFixtures.text());
  await w.chooseFiles([warmUp]);
  await settledRows(w, 1);
  const idleSettled = await idleShare(w);

  console.log(`Idle window, share of one core — empty queue: ${idleEmpty}; settled queue: ${idleSettled} (${load()})`);
  for (const [label, make] of DOCUMENTS) {
    const file = join(current.home.files, "pages.pdf");
    writeFileSync(file, await make());
    await timeDocument(w, label, file);
  }
});

/** Five picks of `file` in `w`, with pdftotext beside them; prints the figures. */
async function timeDocument(w: AppWindow, label: string, file: string): Promise<void> {
  const inWindow: Timing[] = [];
  let read: Row | undefined;
  for (let round = 1; round <= ROUNDS; round += 1) {
    const name = `pages-${round}.pdf`;
    const path = join(current.home.files, name);
    copyFileSync(file, path);
    inWindow.push(await timedPick(w, path, name));
    // Once read, the document is redacted by the fixed rules; the next pick waits for that, so no
    // reading shares the processor with another document's redaction.
    const rows = await settledRows(w, 2, READ_LIMIT_MS);
    read ??= rows.find((r) => r.name === name);
    // Each copy is removed once settled, so every pick meets the same screen: a queue grown past the
    // window's height scrolls, and that change alone costs seconds of software painting under Xvfb,
    // which would land on whichever pick came next.
    await w.session.execute(`document.querySelector(arguments[0]).click()`, [`button[aria-label="Remove ${name}"]`]);
    await settledRows(w, 1);
    await sleep(SETTLE_MS);
  }
  const poppler = pdftotextMedians(file, ROUNDS);

  // The round of the median wall-clock time, and the median of every round's CPU time.
  const byWall = [...inWindow].sort((a, b) => a.wallMs - b.wallMs);
  const wallMs = byWall[Math.floor(ROUNDS / 2)].wallMs;
  const cpuMs = median(inWindow.map((t) => total(t.cpu)));
  const groups: Group[] = [...THREAD_GROUPS.map(([group]) => group), "host", "other"];
  const split = groups.map((group) => `${group} ${median(inWindow.map((t) => t.cpu.get(group) ?? 0)).toFixed(0)}`).join(", ");

  console.log(
    `PDF in the window, ${label}: ${PAGES} pages, ${(statSync(file).size / 1024).toFixed(0)} KB (${read?.meta ?? read?.reason ?? "no row"}) — ` +
      `median of ${ROUNDS} picks ${wallMs.toFixed(0)} ms (${(wallMs / PAGES).toFixed(2)} ms/page), CPU ${cpuMs.toFixed(0)} ms ` +
      `(medians by thread, ms: ${split}) (${load()})`,
  );
  // The script compiler's share falls from pick to pick as the library's code is compiled once and kept.
  const perPick = inWindow.map(
    (t) => `${t.wallMs.toFixed(0)} ms (library worker ${t.cpu.get("library worker") ?? 0}, script compiler ${t.cpu.get("script compiler") ?? 0})`,
  );
  console.log(`  each pick in turn: ${perPick.join(", ")}`);
  if (typeof poppler === "string") {
    console.log(`pdftotext: unavailable (${poppler})`);
    return;
  }
  console.log(
    `pdftotext: median ${poppler.wallMs.toFixed(0)} ms, CPU ${poppler.cpuMs.toFixed(0)} ms — window/pdftotext ratio ` +
      `${(wallMs / poppler.wallMs).toFixed(1)}× wall, ${(cpuMs / Math.max(poppler.cpuMs, 1)).toFixed(1)}× CPU (target ≤ 3×) (${load()})`,
  );
}
