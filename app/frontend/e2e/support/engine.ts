import type { ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { ENGINE_URL, REPO_ROOT } from "./paths";
import { startProcess, stopProcess, waitForHttp } from "./processes";

export interface FakeEngineOptions {
  /** A scenario: the default reply and scripted replies by substring of the user message. */
  scenario?: { default?: string; replies?: Record<string, unknown>[] };
  /** A fault for every completion, e.g. "status:500" or "slow:200". */
  fault?: string;
}

export interface FakeEngine {
  /** True when the stand-in's answers already allow the page's cross-origin requests. */
  allowsPage: boolean;
  stop(): Promise<void>;
}

// The arguments the host gives the engine; the stand-in refuses to run without exactly these.
const ENGINE_ARGS = (model: string) => [
  "--model", model, "--port", "49331", "--host", "127.0.0.1", "--ctx-size", "8192", "--parallel", "1", "--jinja",
  "--chat-template-kwargs", '{"enable_thinking":false}', "--device", "none", "--n-gpu-layers", "0", "--fit", "off",
];

async function answers(url: string): Promise<boolean> {
  try {
    await fetch(url);
    return true;
  } catch {
    return false;
  }
}

/** Starts the engine stand-in on 127.0.0.1:49331 and waits until its health answers. */
export async function startFakeEngine(options: FakeEngineOptions = {}): Promise<FakeEngine> {
  if (await answers(`${ENGINE_URL}/health`)) {
    throw new Error("127.0.0.1:49331 already answers: another engine holds the port (a host run adopts and keeps its engine); stop it first");
  }
  const dir = mkdtempSync(join(tmpdir(), "velmora-e2e-"));
  const model = join(dir, "model.gguf");
  writeFileSync(model, "stand-in weights");
  const env: NodeJS.ProcessEnv = { ...process.env };
  if (options.scenario) {
    const scenario = join(dir, "scenario.json");
    writeFileSync(scenario, JSON.stringify(options.scenario));
    env.VELMO_FAKE_SCENARIO = scenario;
  }
  if (options.fault) env.VELMO_FAKE_FAULT = options.fault;
  const program = resolve(REPO_ROOT, "tools/fake-engine/fake-llama-server");
  let child: ChildProcess | undefined = startProcess(process.execPath, [program, ...ENGINE_ARGS(model)], { cwd: dir, env });
  try {
    await waitForHttp(`${ENGINE_URL}/health`, 15_000, child);
    // A stand-in that lost the port to another program exits at once; make sure ours is the one answering.
    await new Promise((r) => setTimeout(r, 200));
    if (child.exitCode !== null) throw new Error(`the engine stand-in exited with status ${child.exitCode}`);
  } catch (error) {
    await stopProcess(child);
    rmSync(dir, { recursive: true, force: true });
    throw error;
  }
  const health = await fetch(`${ENGINE_URL}/health`, { headers: { origin: "http://127.0.0.1:1431" } });
  return {
    allowsPage: health.headers.has("access-control-allow-origin"),
    async stop() {
      await stopProcess(child);
      child = undefined;
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
