import { describe, expect, it, vi } from "vitest";
import { ToastModel, type ToastView } from "./toastModel";
import { UndoStack } from "./undoStack";

describe("undo stack", () => {
  it("keeps the newest 50: after 51 pushes the first can no longer be undone", () => {
    const stack = new UndoStack();
    const ran: number[] = [];
    for (let i = 1; i <= 51; i++) stack.push(() => ran.push(i));
    expect(stack.size).toBe(50);
    for (let action = stack.pop(); action; action = stack.pop()) action();
    expect(ran[0]).toBe(51);
    expect(ran.at(-1)).toBe(2);
    expect(ran).toHaveLength(50);
  });
});

describe("toast", () => {
  function setup() {
    vi.useFakeTimers();
    const seen: (ToastView | null)[] = [];
    const model = new ToastModel((t) => seen.push(t), { setTimeout, clearTimeout } as never);
    return { model, seen, done: () => vi.useRealTimers() };
  }

  it("runs its own action once, hides, and a newer toast without one offers none", () => {
    const { model, done } = setup();
    const ran: string[] = [];
    model.show("already in the queue", undefined, { label: "Add again", run: () => ran.push("again") });
    expect(model.toast).toMatchObject({ message: "already in the queue", canUndo: false, action: "Add again" });
    expect([model.runAction(), model.runAction()]).toEqual([true, false]);
    expect(ran).toEqual(["again"]);
    expect(model.toast).toBeNull();
    model.show("with action", undefined, { label: "Add again", run: () => ran.push("late") });
    model.show("plain");
    expect(model.toast?.action).toBeUndefined();
    expect(model.runAction()).toBe(false);
    expect(ran).toEqual(["again"]);
    done();
  });

  it("hides after 10 s, and a newer toast restarts the wait", () => {
    const { model, done } = setup();
    model.show("one");
    vi.advanceTimersByTime(9_000);
    model.show("two");
    vi.advanceTimersByTime(9_000);
    expect(model.toast?.message).toBe("two");
    expect(model.toast?.id).toBe(2);
    vi.advanceTimersByTime(1_000);
    expect(model.toast).toBeNull();
    done();
  });

  it("stays while the pointer is over it and hides 4 s after it leaves", () => {
    const { model, done } = setup();
    model.show("hold");
    model.pointerEnter();
    vi.advanceTimersByTime(60_000);
    expect(model.toast?.message).toBe("hold");
    model.pointerLeave();
    vi.advanceTimersByTime(3_999);
    expect(model.toast).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(model.toast).toBeNull();
    done();
  });

  it("undo walks back edits newest first, long after their toasts are gone", () => {
    const { model, done } = setup();
    const undone: string[] = [];
    model.show("a", () => undone.push("a"));
    model.show("plain");
    model.show("b", () => undone.push("b"));
    expect(model.toast?.canUndo).toBe(true);
    vi.advanceTimersByTime(20_000);
    expect([model.undo(), model.undo(), model.undo()]).toEqual([true, true, false]);
    expect(undone).toEqual(["b", "a"]);
    done();
  });

  it("undo hides the toast on screen", () => {
    const { model, done } = setup();
    model.show("edit", () => undefined);
    model.undo();
    expect(model.toast).toBeNull();
    done();
  });
});
