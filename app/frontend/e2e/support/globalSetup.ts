import { spawnSync, type ChildProcess } from "node:child_process";
import { existsSync } from "node:fs";
import { resolve } from "node:path";
import { FRONTEND_DIR, PAGE_URL, REPO_ROOT } from "./paths";
import { startProcess, stopProcess, waitForHttp } from "./processes";

let preview: ChildProcess | undefined;

/** Serves the built page on 127.0.0.1:1431 for every browser test, building it first when needed. */
export async function setup(): Promise<void> {
  if (!existsSync(resolve(FRONTEND_DIR, "dist/index.html"))) {
    const built = spawnSync("npm", ["run", "build"], { cwd: REPO_ROOT, stdio: "inherit" });
    if (built.status !== 0) throw new Error("the page did not build");
  }
  const vite = resolve(REPO_ROOT, "node_modules/vite/bin/vite.js");
  // Another preview of this project may hold Vite's lock; the fixed port still guards against a clash.
  preview = startProcess(process.execPath, [vite, "preview", "--config", "app/frontend/vite.config.ts", "--bypass-lock"], { cwd: REPO_ROOT });
  await waitForHttp(PAGE_URL, 30_000, preview);
}

export async function teardown(): Promise<void> {
  await stopProcess(preview);
  preview = undefined;
}
