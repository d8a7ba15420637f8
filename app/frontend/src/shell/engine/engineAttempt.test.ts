import { afterEach, describe, expect, it } from "vitest";
import { engineStatusOf, ensureEngine, normaliseStartError, resetEngineAttempt, type EngineAttemptDeps } from "./engineAttempt";
import { runEngineCheck } from "./engineCheck";
import type { EngineReady, EngineStatus, ServerStatus } from "./engineTypes";

const VERIFIED = { state: "verified" } as const;
const status = (s: Partial<ServerStatus>): ServerStatus => ({ running: false, healthy: false, port: 49331, adopted: false, model: { state: "unchecked" }, ...s });

/** A fake world: scripted start and status answers, and a clock that moves only when the loop sleeps. */
function world(start: () => Promise<ServerStatus>, statuses: ServerStatus[], insideHost = true) {
  let clock = 0;
  const calls = { start: 0, status: 0, sleeps: [] as number[] };
  const deps: EngineAttemptDeps = {
    insideHost,
    startEngine: () => {
      calls.start++;
      return start();
    },
    getEngineStatus: async () => {
      calls.status++;
      return statuses[Math.min(calls.status - 1, statuses.length - 1)];
    },
    now: () => clock,
    sleep: async (ms) => {
      calls.sleeps.push(ms);
      clock += ms;
    },
  };
  return { deps, calls };
}

afterEach(() => resetEngineAttempt());

describe("ensureEngine", () => {
  it("answers at once when the start is healthy (an adopted engine)", async () => {
    const { deps, calls } = world(async () => status({ healthy: true, adopted: true }), []);
    expect(await ensureEngine(deps)).toEqual({ ok: true, adopted: true, model: { state: "unchecked" } });
    expect(calls.status).toBe(0);
  });

  it("polls every 1.5 s until the engine is healthy, then remembers the success", async () => {
    const loading = status({ running: true });
    const { deps, calls } = world(async () => loading, [loading, loading, status({ running: true, healthy: true, model: VERIFIED })]);
    expect(await ensureEngine(deps)).toEqual({ ok: true, adopted: false, model: VERIFIED });
    expect(calls.sleeps).toEqual([1500, 1500]);
    await ensureEngine(deps);
    expect([calls.start, calls.status]).toEqual([1, 3]);
  });

  it("shares one attempt between concurrent callers", async () => {
    let release!: (s: ServerStatus) => void;
    const { deps, calls } = world(() => new Promise((r) => (release = r)), []);
    const a = ensureEngine(deps);
    const b = ensureEngine(deps);
    release(status({ healthy: true }));
    expect(await a).toBe(await b);
    expect(calls.start).toBe(1);
  });

  it("reports an engine that exits while loading, and forgets the failure", async () => {
    const { deps, calls } = world(async () => status({ running: true }), [status({ running: true }), status({ running: false })]);
    expect(await ensureEngine(deps)).toEqual({
      ok: false,
      error: { kind: "spawn", error: "the engine started and then exited — see Settings → Engine" },
    });
    await ensureEngine(deps);
    expect(calls.start).toBe(2);
  });

  it.each([
    [true, 90_000, "the engine did not answer on 127.0.0.1:49331 within 90s"],
    [false, 4_000, "the engine did not answer on 127.0.0.1:49331 within 4s"],
  ])("inside host %s: gives up after %i ms with the unreachable failure", async (insideHost, limit, message) => {
    const { deps, calls } = world(async () => status({}), [status({})], insideHost);
    expect(await ensureEngine(deps)).toEqual({ ok: false, error: { kind: "unreachable", error: message } });
    // The deadline is tested after each status, so the last one is taken at or just past it.
    expect(calls.sleeps.reduce((a, b) => a + b, 0)).toBe(Math.ceil(limit / 1500) * 1500);
    expect(calls.status).toBe(Math.ceil(limit / 1500) + 1);
  });

  it("passes a host start failure through unchanged", async () => {
    const refused = { kind: "refused", found: "AB", expected: "CD" };
    const { deps } = world(() => Promise.reject(refused), []);
    expect(await ensureEngine(deps)).toEqual({ ok: false, error: refused });
  });
});

describe("normaliseStartError", () => {
  it.each<[unknown, unknown]>([
    [{ kind: "nobinary", looked: ["a"] }, { kind: "nobinary", looked: ["a"] }],
    [{ kind: "spawn", error: "x" }, { kind: "spawn", error: "x" }],
    [{ kind: "other" }, { kind: "unreachable", error: "[object Object]" }],
    [new Error("bridge down"), { kind: "unreachable", error: "bridge down" }],
    ["plain text", { kind: "unreachable", error: "plain text" }],
  ])("%j", (failure, expected) => expect(normaliseStartError(failure)).toEqual(expected));
});

describe("engineStatusOf", () => {
  it.each<[EngineReady, EngineStatus]>([
    [{ ok: true, adopted: true, model: { state: "unchecked" } }, "adopted"],
    [{ ok: true, adopted: false, model: VERIFIED }, "ready"],
    [{ ok: false, error: { kind: "nobinary" } }, "nobinary"],
    [{ ok: false, error: { kind: "nomodel" } }, "nomodel"],
    [{ ok: false, error: { kind: "refused" } }, "refused"],
    [{ ok: false, error: { kind: "spawn", error: "x" } }, "offline"],
    [{ ok: false, error: { kind: "unreachable", error: "x" } }, "offline"],
  ])("%j → %s", (answer, expected) => expect(engineStatusOf(answer)).toBe(expected));
});

describe("runEngineCheck", () => {
  function check(modelCheck: () => Promise<unknown>, start: () => Promise<ServerStatus>, insideHost = true) {
    const { deps, calls } = world(start, [status({ healthy: true })], insideHost);
    const seen: EngineStatus[] = [];
    let stored: unknown = "unset";
    const run = runEngineCheck({ ...deps, checkModel: modelCheck, setStatus: (s) => seen.push(s), setModelCheck: (a) => (stored = a) });
    return { run, seen, calls, stored: () => stored };
  }

  it("inside the host, a missing model stops at nomodel without starting anything", async () => {
    const c = check(async () => ({ found: false, path: null }), async () => status({ healthy: true }));
    expect(await c.run).toBe("nomodel");
    expect(c.seen).toEqual(["checking", "nomodel"]);
    expect(c.calls.start).toBe(0);
    expect(c.stored()).toEqual({ found: false, path: null });
  });

  it("a failing model check counts as no answer and the check goes on", async () => {
    const c = check(() => Promise.reject("boom"), async () => status({ healthy: true, adopted: true }));
    expect(await c.run).toBe("adopted");
    expect(c.seen).toEqual(["checking", "starting", "adopted"]);
    expect(c.stored()).toBeNull();
  });

  it("in developer preview an absent model answer still probes the port", async () => {
    const c = check(async () => ({ found: false }), async () => status({ healthy: true, adopted: true }), false);
    expect(await c.run).toBe("adopted");
  });
});
