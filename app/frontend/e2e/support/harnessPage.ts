// Test pages that mount one screen on the shell's real store: built once per test file with Vite and
// served on the preview's own origin by routing, so the browser sees the app's origin (and its local
// storage) and no second server is needed.
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import type { BrowserContext } from "playwright-core";
import { build } from "vite";
import { thirdPartyNotices } from "../../build/thirdPartyNotices.ts";
import { modelPin, windowRuntime } from "../../vite.config.ts";
import { PAGE_URL } from "./paths";

export interface BuiltHarness {
  dir: string;
  dispose(): void;
}

export interface HarnessBuild {
  /** Folder holding the harness's index.html. */
  root: string;
  /** Files served beside the page, such as the application icon. */
  publicDir?: string;
  minify?: boolean;
}

/** Builds a harness page as the app ships: React's production build, the same build-time settings. */
export async function buildHarnessPage(name: string, options: HarnessBuild): Promise<BuiltHarness> {
  const dir = mkdtempSync(join(tmpdir(), `${name}-harness-`));
  // The test runner sets NODE_ENV=test, which would give the page React's development JSX.
  const runnerEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = "production";
  try {
    await build({
      configFile: false,
      root: options.root,
      publicDir: options.publicDir ?? false,
      base: "./",
      logLevel: "warn",
      define: { __MODEL_PIN__: JSON.stringify(modelPin()), __WINDOW_RUNTIME__: JSON.stringify(windowRuntime()) },
      // The shell's screens import the licences module the app's own build makes.
      plugins: [thirdPartyNotices(fileURLToPath(new URL("../../../..", import.meta.url)))],
      build: { outDir: dir, emptyOutDir: true, target: "es2022", sourcemap: false, minify: options.minify ?? true },
      worker: { format: "es" },
    });
  } finally {
    process.env.NODE_ENV = runnerEnv;
  }
  return { dir, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}

/** The address a harness is served under, on the preview's origin. */
export function harnessUrl(path: string): string {
  return new URL(path, PAGE_URL).href;
}

/** Serves a built harness under `path` for every page of the context; anything outside it is a 404. */
export async function serveHarness(context: BrowserContext, built: BuiltHarness, path: string): Promise<void> {
  await context.route(`${harnessUrl(path)}**`, async (route) => {
    const relative = new URL(route.request().url()).pathname.slice(path.length) || "index.html";
    const file = normalize(join(built.dir, relative));
    if (!file.startsWith(built.dir) || !existsSync(file)) return route.fulfill({ status: 404 });
    await route.fulfill({ path: file });
  });
}
