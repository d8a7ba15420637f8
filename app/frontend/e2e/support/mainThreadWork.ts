// Main-thread work of one input, read from a Chromium trace: every task the page's main thread ran
// from the one that holds the input's start mark until the frame painted after it was committed.
// Idle gaps (waiting for the next frame, or for the compositor to take the frame) are not counted.

export interface TraceEvent {
  name: string;
  ph: string;
  ts: number;
  dur?: number;
  pid: number;
  tid: number;
}

const TASK_NAMES = new Set(["RunTask", "ThreadControllerImpl::RunTask"]);

/** For each event named `startMark`, in time order: milliseconds of main-thread work until its frame was committed. */
export function mainThreadWork(events: readonly TraceEvent[], startMark: string): number[] {
  const marks = events.filter((e) => e.name === startMark).sort((a, b) => a.ts - b.ts);
  return marks.flatMap((mark) => {
    const thread = events.filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === "X").sort((a, b) => a.ts - b.ts);
    const paint = thread.find((e) => e.name === "Paint" && e.ts > mark.ts);
    const commit = paint && thread.find((e) => e.name === "Commit" && e.ts > paint.ts);
    if (!commit) return [];
    const end = commit.ts + (commit.dur ?? 0);
    const tasks = outermost(thread.filter((e) => TASK_NAMES.has(e.name) && e.ts < end && e.ts + (e.dur ?? 0) > mark.ts));
    const micros = tasks.reduce((sum, task) => sum + Math.min(task.ts + (task.dur ?? 0), end) - task.ts, 0);
    return [micros / 1000];
  });
}

/** Drops tasks that ran inside another listed task (nested run loops), so no time counts twice. */
function outermost(tasks: readonly TraceEvent[]): TraceEvent[] {
  const kept: TraceEvent[] = [];
  for (const task of tasks) {
    const last = kept[kept.length - 1];
    if (last && task.ts < last.ts + (last.dur ?? 0)) continue;
    kept.push(task);
  }
  return kept;
}
