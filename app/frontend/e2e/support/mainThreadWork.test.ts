import { describe, expect, it } from "vitest";
import { mainThreadWork, type TraceEvent } from "./mainThreadWork";

const MAIN = { pid: 1, tid: 1 };
const OTHER = { pid: 1, tid: 2 };
const task = (ts: number, dur: number, name = "RunTask", thread = MAIN): TraceEvent => ({ name, ph: "X", ts, dur, ...thread });
const mark = (ts: number): TraceEvent => ({ name: "start", ph: "I", ts, ...MAIN });

describe("main-thread work of an input", () => {
  it("counts the tasks from the marked one to the committed frame, and no idle time between them", () => {
    const events = [
      task(0, 500), // before the input: not counted
      task(1000, 4000), // the input's task, holding the mark
      mark(1100),
      task(7000, 3000), // the frame, after 2 ms idle
      { name: "Paint", ph: "X", ts: 8000, dur: 500, ...MAIN },
      task(20000, 1000), // the commit, after a long idle wait
      { name: "Commit", ph: "X", ts: 20100, dur: 600, ...MAIN },
      task(30000, 9000), // after the commit: not counted
      task(5000, 50000, "RunTask", OTHER), // another thread: not counted
    ];
    // 4 + 3 + the commit task up to the commit's end (0.7).
    expect(mainThreadWork(events, "start")).toEqual([7.7]);
  });

  it("counts a task nested in another once, and reads several inputs in time order", () => {
    const events = [
      mark(21000),
      task(20900, 2000),
      { name: "Paint", ph: "X", ts: 21500, dur: 100, ...MAIN },
      { name: "Commit", ph: "X", ts: 22500, dur: 100, ...MAIN },
      mark(100),
      task(0, 3000),
      task(500, 1000, "ThreadControllerImpl::RunTask"),
      { name: "Paint", ph: "X", ts: 2000, dur: 100, ...MAIN },
      { name: "Commit", ph: "X", ts: 2500, dur: 100, ...MAIN },
    ];
    expect(mainThreadWork(events, "start")).toEqual([2.6, 1.7]);
  });

  it("leaves out an input whose frame was never committed in the trace", () => {
    expect(mainThreadWork([mark(0), task(0, 1000), { name: "Paint", ph: "X", ts: 500, dur: 10, ...MAIN }], "start")).toEqual([]);
  });
});
