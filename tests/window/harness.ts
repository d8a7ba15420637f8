// Runs the app's test build under WebKitWebDriver with a private data home, and ends every
// process it caused: the driver and the window (one process group), and the engine stand-in the
// window started (its own session, found by the private model path on its command line).
import { afterEach, beforeEach } from "vitest";
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, mkdirSync, writeFileSync } from "node:fs";
import { createServer, connect } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { writeFakeModel } from "./fake-model.mjs";
import { WebDriverSession } from "./webdriver.ts";

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

export const APP_BINARY = resolve(
  process.env.VELMO_WINDOW_BINARY ?? join(repoRoot, "build-window-test/src/platform/gtk/velmora-red"),
);
export const FAKE_ENGINE = join(repoRoot, "tools/fake-engine/fake-llama-server");
export const ENGINE_PORT = 49331;
export const ENGINE_HEALTH = `http://127.0.0.1:${ENGINE_PORT}/health`;

/** A reply of the bridge, as the page receives it. */
export type Reply = { ok: true; value: any } | { ok: false; error: any };

/** A throw-away home: data (with the fake model), cache and config folders, and a place for files. */
export class TempHome {
  readonly root = mkdtempSync(join(tmpdir(), "velmora-window-"));
  readonly dataHome = join(this.root, "data");
  readonly files = join(this.root, "files");
  readonly modelPath: string;

  constructor() {
    for (const d of ["data", "cache", "config", "files"]) mkdirSync(join(this.root, d));
    this.modelPath = writeFakeModel(this.dataHome);
  }

  /** The environment of a run under this home; a variable given as undefined is left out. */
  env(extra: Record<string, string | undefined> = {}): NodeJS.ProcessEnv {
    const env: NodeJS.ProcessEnv = {
      ...process.env,
      XDG_DATA_HOME: this.dataHome,
      XDG_CACHE_HOME: join(this.root, "cache"),
      XDG_CONFIG_HOME: join(this.root, "config"),
      VELMO_LLAMA_SERVER: FAKE_ENGINE,
      ...extra,
    };
    for (const [name, value] of Object.entries(env)) if (value === undefined) delete env[name];
    return env;
  }

  /** Writes a scenario for the engine stand-in under this home; answers the variables that select it. */
  scenario(scenario: { default?: string; replies?: Record<string, unknown>[] }): Record<string, string> {
    const path = join(this.root, "scenario.json");
    writeFileSync(path, JSON.stringify(scenario));
    return { VELMO_FAKE_SCENARIO: path };
  }

  remove(): void {
    rmSync(this.root, { recursive: true, force: true });
  }
}

/** The engine's start arguments, as the host passes them. */
export function engineArguments(model: string): string[] {
  return [
    "--model", model, "--port", String(ENGINE_PORT), "--host", "127.0.0.1", "--ctx-size", "8192", "--parallel", "1",
    "--jinja", "--chat-template-kwargs", '{"enable_thinking":false}', "--device", "none", "--n-gpu-layers", "0",
    "--fit", "off",
  ];
}

/** Starts the engine stand-in from the test, as a user who runs their own model server would, on the
 *  home's model file (so the clean-up that ends engines by that path ends this one too), and waits
 *  until it answers healthy. */
export async function startOwnEngine(home: TempHome, env: Record<string, string> = {}): Promise<number> {
  const child = spawn(FAKE_ENGINE, engineArguments(home.modelPath), { env: home.env(env), stdio: "ignore" });
  const pid = child.pid!;
  try {
    await until("the stand-in started by the test to answer healthy", async () => {
      if (child.exitCode !== null) throw new Error(`the stand-in exited with status ${child.exitCode}`);
      return (await engineHealth()) === 200 ? true : undefined;
    }, 20_000);
  } catch (e) {
    await killAndWait(pid);
    throw e;
  }
  return pid;
}

async function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const port = (server.address() as { port: number }).port;
      server.close(() => done(port));
    });
  });
}

export function sleep(ms: number): Promise<void> {
  return new Promise((r) => setTimeout(r, ms));
}

/** Polls `probe` until it answers a value other than undefined, or fails after `limitMs`. */
export async function until<T>(what: string, probe: () => Promise<T | undefined>, limitMs = 30_000): Promise<T> {
  const end = Date.now() + limitMs;
  let last: unknown;
  for (;;) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}${last ? `: ${last}` : ""}`);
    await sleep(200);
  }
}

/** Whether anything accepts connections on the engine port. */
/** Waits until nothing answers on the engine port: it is fixed, and a stand-in left running would be adopted. */
export function enginePortFree(): Promise<true> {
  return until("the engine port to be free", async () => ((await enginePortTaken()) ? undefined : true), 30_000);
}

export function enginePortTaken(): Promise<boolean> {
  return new Promise((done) => {
    const socket = connect(ENGINE_PORT, "127.0.0.1");
    socket.once("connect", () => {
      socket.destroy();
      done(true);
    });
    socket.once("error", () => done(false));
  });
}

/** The HTTP status of the engine's health check, or null when nothing answers. */
export async function engineHealth(): Promise<number | null> {
  try {
    const r = await fetch(ENGINE_HEALTH, { signal: AbortSignal.timeout(3000) });
    await r.arrayBuffer();
    return r.status;
  } catch {
    return null;
  }
}

/** The arguments process `pid` was started with, or null once it is gone. */
export function commandLine(pid: number): string[] | null {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").filter(Boolean);
  } catch {
    return null;
  }
}

function parentOf(pid: number): number | null {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return null;
  }
}

function groupOf(pid: number): number | null {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[2]);
  } catch {
    return null;
  }
}

function allPids(): number[] {
  return readdirSync("/proc").filter((n) => /^\d+$/.test(n)).map(Number);
}

/** The command lines of the processes whose parent is `pid`. */
export function childCommandLines(pid: number): string[][] {
  return allPids()
    .filter((p) => parentOf(p) === pid)
    .map((p) => commandLine(p))
    .filter((c): c is string[] => c !== null);
}

/** CPU time, in milliseconds, that process `pid` has used so far (all its threads, user and system). */
export function cpuMilliseconds(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  // utime and stime, in clock ticks of 1/100 s on Linux.
  return (Number(fields[11]) + Number(fields[12])) * 10;
}

/** Processes whose command line holds `argument` exactly. */
export function processesWithArgument(argument: string): number[] {
  return allPids().filter((pid) => commandLine(pid)?.includes(argument));
}

/**
 * The engines running on `model`: started with its path, or (as the host starts them) on the
 * descriptor the host hashed and handed over, which names the model by "/proc/self/fd/3".
 */
export function enginesOn(model: string): number[] {
  return allPids().filter((pid) => {
    const args = commandLine(pid);
    if (!args) return false;
    if (args.includes(model)) return true;  // the tests' own engines
    if (!args.includes("/proc/self/fd/3")) return false;
    try {
      const target = readlinkSync(`/proc/${pid}/fd/3`);
      return target === model || target === `${model} (deleted)`;
    } catch {
      return false;
    }
  });
}

export function alive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2)[0] !== "Z";
  } catch {
    return false;
  }
}

/** Ends one process we caused, by its id, and waits until it is gone. */
export async function killAndWait(pid: number): Promise<void> {
  try {
    process.kill(pid, "SIGKILL");
  } catch {
    return;
  }
  await until(`process ${pid} to end`, async () => (alive(pid) ? undefined : true), 10_000);
}

/** One WebKitWebDriver with one session: one run of the app's window. */
export class AppWindow {
  private constructor(
    private readonly driver: ChildProcess,
    readonly session: WebDriverSession,
    private readonly binary: string,
  ) {}

  /** Opens the app's window; `binary` runs another copy of the executable (the engine is looked
   *  for beside the executable, so a copy in an empty folder finds none). */
  static async open(home: TempHome, env: Record<string, string | undefined> = {}, binary = APP_BINARY): Promise<AppWindow> {
    const port = await freePort();
    // Its own process group, so the window and the web processes it starts end with it.
    const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
      env: home.env(env),
      stdio: "ignore",
      detached: true,
    });
    const base = `http://127.0.0.1:${port}`;
    try {
      await until("WebKitWebDriver to listen", async () => {
        const r = await fetch(`${base}/status`);
        return (await r.json()).value?.ready ? true : undefined;
      });
      const session = await WebDriverSession.open(base, binary, ["--automation"]);
      const window = new AppWindow(driver, session, binary);
      await until("the app's page to load with the bridge", () =>
        session.execute<boolean | null>(
          "return document.readyState === 'complete' && location.protocol === 'velmora:' && " +
            "!!(window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.velmora) || null",
        ).then((ok) => ok ?? undefined),
      );
      return window;
    } catch (e) {
      killGroup(driver);
      throw e;
    }
  }

  /** Calls a command through the bridge exactly as the page does and answers the parsed reply. */
  async bridge(cmd: string, args: Record<string, unknown> = {}): Promise<Reply> {
    const out = await this.session.executeAsync<{ text?: string; rejected?: string }>(
      `const [cmd, args, done] = arguments;
       window.webkit.messageHandlers.velmora.postMessage({ cmd, args })
         .then((text) => done({ text }), (e) => done({ rejected: String(e) }));`,
      [cmd, args],
    );
    if (out.text === undefined) throw new Error(`bridge call ${cmd} was rejected: ${out.rejected}`);
    return JSON.parse(out.text) as Reply;
  }

  /** The engine status as the rail shows it. */
  railText(): Promise<string | null> {
    return this.session.execute<string | null>("return document.querySelector('.rail-engine-text')?.textContent ?? null");
  }

  /** Waits until the rail shows `text`; fails with the last text seen. */
  async waitForRail(text: string, limitMs = 60_000): Promise<void> {
    let seen: string | null = null;
    try {
      await until(`the rail to read ${JSON.stringify(text)}`, async () => ((seen = await this.railText()) === text ? true : undefined), limitMs);
    } catch {
      throw new Error(`the rail reads ${JSON.stringify(seen)}, not ${JSON.stringify(text)}`);
    }
  }

  /** Picks files in the queue screen's file chooser: WebDriver's Element Send Keys on the file input,
   *  one path per line, which sets its files as a pick in the native chooser does. */
  async chooseFiles(paths: string[]): Promise<void> {
    const found = await this.session.call("POST", "/element", { using: "css selector", value: "input[type=file]" });
    const element = found["element-6066-11e4-a52e-4f735466cecf"];
    await this.session.call("POST", `/element/${element}/value`, { text: paths.join("\n") });
  }

  /** Clicks, as the user does, the button whose text is `label`. */
  async clickButton(label: string): Promise<void> {
    const literal = label.includes("'") ? `"${label}"` : `'${label}'`;
    const element = await until(`a button reading ${JSON.stringify(label)}`, async () => {
      const found = await this.session.call("POST", "/element", { using: "xpath", value: `//button[normalize-space(.)=${literal}]` });
      return found["element-6066-11e4-a52e-4f735466cecf"] as string;
    });
    await this.session.call("POST", `/element/${element}/click`, {});
  }

  /** The window's own process (a child of the driver). */
  windowPids(): number[] {
    const driverPid = this.driver.pid!;
    return allPids().filter((pid) => parentOf(pid) === driverPid && commandLine(pid)?.[0] === this.binary);
  }

  /** The window's web processes (where the page and its workers run), found in the driver's process group. */
  webProcessPids(): number[] {
    const group = this.driver.pid!;
    return allPids().filter((pid) => groupOf(pid) === group && /WebKitWebProcess$/.test(commandLine(pid)?.[0] ?? ""));
  }

  /** Closes the window as the user does and waits until its processes (the web and network
   *  processes too, which write the page's storage on their way out) have ended by themselves. */
  async closeWindowAndWait(): Promise<void> {
    const group = this.driver.pid!;
    await this.session.closeWindow();
    await until(
      "the window's processes to end",
      async () => (allPids().some((pid) => pid !== group && groupOf(pid) === group) ? undefined : true),
      30_000,
    );
  }

  /** Ends the session, the driver and whatever of the window is left. */
  async close(): Promise<void> {
    await this.session.delete();
    killGroup(this.driver);
    await until("WebKitWebDriver to end", async () => (this.driver.exitCode !== null || this.driver.signalCode ? true : undefined), 10_000);
  }
}

function killGroup(child: ChildProcess): void {
  try {
    process.kill(-child.pid!, "SIGKILL");
  } catch {
    // already gone
  }
}

export { repoRoot };

/** A test's data home and the windows it opened. */
export interface WindowSession {
  readonly home: TempHome;
  open(env?: Record<string, string | undefined>, binary?: string): Promise<AppWindow>;
}

/**
 * Gives every test of the file a fresh data home once the engine port is free, and after it ends every
 * window it opened and every engine started on that home's model, then waits for the port again.
 */
export function perTestWindows(): WindowSession {
  let home: TempHome | undefined;
  const windows: AppWindow[] = [];
  beforeEach(async () => {
    await enginePortFree();
    home = new TempHome();
  });
  afterEach(async () => {
    for (const w of windows.splice(0)) await w.close();
    if (home) {
      for (const pid of enginesOn(home.modelPath)) await killAndWait(pid);
      home.remove();
    }
    await enginePortFree();
  });
  return {
    get home() {
      if (!home) throw new Error("no data home outside a test");
      return home;
    },
    async open(env = {}, binary) {
      const w = await AppWindow.open(this.home, env, binary);
      windows.push(w);
      return w;
    },
  };
}
