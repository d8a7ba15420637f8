// The window's throwaway folder (WebKit's caches, HSTS list and salts, GTK's lists) outlives no run:
// an ending signal and a failed start remove it as closing the window does, a run that was killed
// has its folder removed by the next, and a runtime folder others may write to is not used.
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { spawn, type ChildProcess } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { APP_BINARY, TempHome, alive, childCommandLines, killAndWait, until } from "./harness.ts";

/** One run of the app started directly, without the WebDriver, as a desktop starts it. */
interface Run {
  child: ChildProcess;
  stderr: () => string;
  exited: Promise<{ code: number | null; signal: NodeJS.Signals | null }>;
}

let home: TempHome;
let runtime: string;
const runs: Run[] = [];

beforeEach(() => {
  home = new TempHome();
  runtime = join(home.root, "runtime");
  mkdirSync(runtime, { mode: 0o700 });
});

afterEach(async () => {
  for (const run of runs.splice(0)) if (run.child.pid && alive(run.child.pid)) await killAndWait(run.child.pid);
  home.remove();
});

function start(env: Record<string, string | undefined> = {}): Run {
  // No model under this data home: the run starts no engine.
  const empty = join(home.root, "no-model");
  mkdirSync(empty, { recursive: true });
  const child = spawn(APP_BINARY, [], {
    env: home.env({ XDG_DATA_HOME: empty, XDG_RUNTIME_DIR: runtime, VELMO_LLAMA_SERVER: undefined, ...env }),
    stdio: ["ignore", "ignore", "pipe"],
  });
  let err = "";
  child.stderr?.on("data", (chunk) => (err += String(chunk)));
  const exited = new Promise<{ code: number | null; signal: NodeJS.Signals | null }>((done) =>
    child.on("exit", (code, signal) => done({ code, signal })),
  );
  const run = { child, stderr: () => err, exited };
  runs.push(run);
  return run;
}

const throwaways = (folder: string, pid?: number) =>
  readdirSync(folder).filter((n) => n.startsWith(pid === undefined ? "velmora-red-" : `velmora-red-${pid}-`));

/** Every process started under this test's runtime folder: the app and the WebKit processes it spawned. */
function processesOfThisTest(): number[] {
  const mark = `XDG_RUNTIME_DIR=${runtime}`;
  return readdirSync("/proc")
    .filter((n) => /^\d+$/.test(n))
    .map(Number)
    .filter((p) => {
      try {
        return alive(p) && readFileSync(`/proc/${p}/environ`, "utf8").split("\0").includes(mark);
      } catch {
        return false;
      }
    });
}

/** Waits until the window's web process runs: the window is up and WebKit has its folders. */
async function windowUp(run: Run): Promise<void> {
  await until("the window's web process", async () =>
    childCommandLines(run.child.pid!).some((c) => c.some((a) => a.includes("WebKitWebProcess"))) ? true : undefined,
  );
}

describe("the throwaway folder", () => {
  it.each(["SIGTERM", "SIGINT", "SIGHUP"] as const)("is removed when the app is ended by %s", async (signal) => {
    const run = start();
    await windowUp(run);
    const made = throwaways(runtime);
    expect(made).toHaveLength(1);
    expect(readdirSync(join(runtime, made[0])).length).toBeGreaterThan(0);

    run.child.kill(signal);
    // Ended the way closing the window ends it, not killed by the signal.
    expect(await run.exited).toEqual({ code: 0, signal: null });
    expect(throwaways(runtime)).toEqual([]);
  });

  it("is removed when the app is ended while it is still starting, and stays removed", async () => {
    const run = start();
    await until("the throwaway folder", async () => (throwaways(runtime).length > 0 ? true : undefined));
    run.child.kill("SIGTERM");
    expect(await run.exited).toEqual({ code: 0, signal: null });
    // The app waits for WebKit's processes before removing the folder: one still starting would
    // otherwise make its folders again on its way up, after the app had gone.
    await until("the ended run's web processes to end", async () => (processesOfThisTest().length > 0 ? undefined : true));
    expect(throwaways(runtime)).toEqual([]);
    const next = start();
    await windowUp(next);
    expect(throwaways(runtime)).toEqual(throwaways(runtime, next.child.pid));
    next.child.kill("SIGTERM");
    await next.exited;
    expect(throwaways(runtime)).toEqual([]);
  });

  it("is removed when the app cannot start its window", async () => {
    const run = start({ DISPLAY: "", WAYLAND_DISPLAY: undefined });
    const { code } = await run.exited;
    expect(code).not.toBe(0);
    expect(run.stderr()).toContain("cannot open the display");
    expect(throwaways(runtime)).toEqual([]);
  });

  it("left behind by a killed run is removed by the next; a running one's is not", async () => {
    const killed = start();
    await windowUp(killed);
    const killedPid = killed.child.pid!;
    const [left] = throwaways(runtime, killedPid);
    killed.child.kill("SIGKILL");
    await killed.exited;
    // WebKit's processes end once their parent is gone; none may still write into the folder.
    await until("the killed run's web processes to end", async () => (processesOfThisTest().length > 0 ? undefined : true));
    expect(existsSync(join(runtime, left))).toBe(true);

    const first = start();
    await windowUp(first);
    const second = start();
    await windowUp(second);
    expect(throwaways(runtime).sort()).toEqual(
      [...throwaways(runtime, first.child.pid), ...throwaways(runtime, second.child.pid)].sort(),
    );
    expect(throwaways(runtime, first.child.pid)).toHaveLength(1);
    for (const run of [first, second]) {
      run.child.kill("SIGTERM");
      await run.exited;
    }
    expect(throwaways(runtime)).toEqual([]);
  });

  it("is kept in memory, with a notice, when others may write to the runtime folder", async () => {
    chmodSync(runtime, 0o777);
    writeFileSync(join(runtime, "marker"), "");
    const run = start();
    await windowUp(run);
    expect(run.stderr()).toContain("others may write to it");
    expect(throwaways(runtime)).toEqual([]);
    const [folder] = throwaways("/dev/shm", run.child.pid);
    expect(folder).toBeDefined();
    run.child.kill("SIGTERM");
    expect((await run.exited).code).toBe(0);
    expect(throwaways("/dev/shm", run.child.pid)).toEqual([]);
  });
});
