import { describe, expect, it } from "vitest";
import type { ShellRecord } from "./records";
import { INITIAL_STATE, exportAllowed, needsLeaveGuard, nextToReview, shellReducer, type ShellAction, type ShellState } from "./shellState";
import { startupState } from "./startup";

const row = { key: "e1", text: "Ann", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "pending" } as const;
const rec = (id: string, extra: Partial<ShellRecord> = {}): ShellRecord => ({
  id,
  name: `${id}.txt`,
  badge: "TXT",
  state: "ready",
  statusLabel: "Read",
  ...extra,
});
const withQueue = (queue: ShellRecord[], extra: Partial<ShellState> = {}): ShellState => ({ ...INITIAL_STATE, queue, ...extra });
const run = (state: ShellState, ...actions: ShellAction[]) => actions.reduce(shellReducer, state);

describe("queue updates address records by id", () => {
  it.each<[string, ShellAction]>([
    ["patch", { type: "patch", id: "gone", patch: { statusLabel: "x" } }],
    ["replace", { type: "replace", id: "gone", record: rec("9") }],
    ["updateEntities", { type: "updateEntities", id: "gone", change: () => [] }],
    ["remove", { type: "remove", id: "gone" }],
  ])("%s of a removed record changes nothing", (_name, action) => {
    const state = withQueue([rec("1")]);
    expect(shellReducer(state, action)).toBe(state);
  });

  it("a placeholder is replaced in place and other records keep their identity", () => {
    const [a, p, b] = [rec("1"), rec("p5", { state: "reading" }), rec("2")];
    const next = shellReducer(withQueue([a, p, b]), { type: "replace", id: "p5", record: rec("7") });
    expect(next.queue.map((r) => r.id)).toEqual(["1", "7", "2"]);
    expect(next.queue[0]).toBe(a);
    expect(next.queue[2]).toBe(b);
  });

  it("a removed placeholder does not come back when intake answers", () => {
    const state = run(withQueue([]), { type: "append", record: rec("p1", { state: "reading" }) }, { type: "remove", id: "p1" }, {
      type: "replace",
      id: "p1",
      record: rec("3"),
    });
    expect(state.queue).toEqual([]);
  });

  it("updateEntities leaves a record without a table alone", () => {
    const state = withQueue([rec("1"), rec("2", { entities: [row] })]);
    const next = run(state, ...(["1", "2"].map((id) => ({ type: "updateEntities", id, change: () => [] })) as ShellAction[]));
    expect(next.queue[0].entities).toBeUndefined();
    expect(next.queue[1].entities).toEqual([]);
  });
});

describe("steps", () => {
  it.each<[string, ShellState, ShellAction, Partial<ShellState>]>([
    ["open review unlocks 2", withQueue([rec("1")]), { type: "openReview", id: "1" }, { step: 2, unlocked: 2, selected: "1" }],
    ["open review keeps a higher unlock", withQueue([rec("1")], { unlocked: 3 }), { type: "openReview", id: "1" }, { step: 2, unlocked: 3 }],
    ["a locked step cannot be clicked", withQueue([], { unlocked: 2 }), { type: "stepClick", step: 3 }, { step: 1, unlocked: 2 }],
    ["an unlocked step can", withQueue([], { unlocked: 3, step: 3 }), { type: "stepClick", step: 1 }, { step: 1, unlocked: 3 }],
    ["finish review unlocks export", withQueue([rec("1")]), { type: "finishReview", id: "1" }, { step: 3, unlocked: 3, selected: "1" }],
    ["export refused goes to review", withQueue([rec("1")]), { type: "exportRefused", id: "1" }, { step: 2, unlocked: 2, selected: "1" }],
    [
      "removing the selected record locks review and export",
      withQueue([rec("1"), rec("2")], { selected: "1", step: 3, unlocked: 3 }),
      { type: "remove", id: "1" },
      { step: 1, unlocked: 1, selected: null },
    ],
    [
      "removing another record keeps the step",
      withQueue([rec("1"), rec("2")], { selected: "1", step: 3, unlocked: 3 }),
      { type: "remove", id: "2" },
      { step: 3, unlocked: 3, selected: "1" },
    ],
    ["a route change keeps the step", withQueue([], { step: 2, unlocked: 2 }), { type: "setRoute", route: "history" }, { route: "history", step: 2 }],
  ])("%s", (_name, state, action, expected) => {
    expect(shellReducer(state, action)).toMatchObject(expected);
  });

  it("finish review marks the record reviewed, so its export is allowed", () => {
    const state = run(withQueue([rec("1"), rec("2")]), { type: "finishReview", id: "1" });
    expect(exportAllowed(state, "1")).toBe(true);
    expect(exportAllowed(state, "2")).toBe(false);
    expect(exportAllowed(withQueue([rec("s", { sample: true })], { selected: "s" }))).toBe(true);
  });
});

describe("leave guard and next document", () => {
  it.each<[string, ShellRecord[], boolean]>([
    ["empty queue", [], false],
    ["the sample alone", [rec("s", { sample: true, entities: [row] })], false],
    ["a document without entities", [rec("1", { entities: [] })], false],
    ["a document with an entity", [rec("s", { sample: true, entities: [row] }), rec("1", { entities: [row] })], true],
  ])("%s → %s", (_name, queue, expected) => expect(needsLeaveGuard(queue)).toBe(expected));

  it("next skips the shown, the sample, reviewed and empty records", () => {
    const queue = [
      rec("1", { entities: [row] }),
      rec("s", { sample: true, entities: [row] }),
      rec("2", { entities: [] }),
      rec("3", { entities: [row], reviewed: true }),
      rec("4", { entities: [row] }),
    ];
    expect(nextToReview(queue, "1")).toBe("4");
    expect(nextToReview(queue.slice(0, 4), "1")).toBeNull();
  });
});

describe("page address", () => {
  let made = 0;
  const sample = () => rec(`s${++made}`, { sample: true });
  it.each<[string, Partial<ShellState> | null]>([
    ["", null],
    ["?other=1", null],
    ["?sample", { step: 1, unlocked: 1 }],
    ["?sample=review", { step: 2, unlocked: 2 }],
    ["?sample=export", { step: 3, unlocked: 3 }],
  ])("%j", (search, expected) => {
    const state = startupState(search, sample);
    if (!expected) {
      expect(state).toBe(INITIAL_STATE);
      return;
    }
    expect(state).toMatchObject(expected);
    expect(state.queue).toHaveLength(1);
    expect(state.selected).toBe(state.queue[0].id);
  });
});
