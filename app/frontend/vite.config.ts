import { defineConfig } from "vite";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { dirname, resolve } from "node:path";
import { pdfjsAssets } from "./build/pdfjsAssets.ts";
import { thirdPartyNotices } from "./build/thirdPartyNotices.ts";

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = resolve(here, "../..");

/** The model pin is one build setting shared with the host: VELMO_MODEL_PIN, else the first line of
 *  config/model.pin that is not a comment. */
export function modelPin(): string {
  const file = () =>
    readFileSync(resolve(repoRoot, "config/model.pin"), "utf8")
      .split("\n")
      .find((line) => line.trim() !== "" && !line.startsWith("#")) ?? "";
  const pin = (process.env.VELMO_MODEL_PIN ?? file()).trim();
  if (!/^[0-9A-F]{64}$/.test(pin)) throw new Error("model pin must be 64 uppercase hexadecimal digits");
  return pin;
}

/** The window runtime of the platform the interface is built for (VELMO_WINDOW_RUNTIME overrides). */
export function windowRuntime(): string {
  return process.env.VELMO_WINDOW_RUNTIME ?? (process.platform === "win32" ? "webview2" : "webkitgtk");
}

export default defineConfig({
  root: here,
  base: "./",
  // pdf.js runs from the app's own files: its worker, CMaps and standard fonts under /pdfjs/.
  // The About screen's licences, and a check that every package in the bundle (workers too) has them.
  plugins: [pdfjsAssets(), thirdPartyNotices(repoRoot)],
  define: {
    __MODEL_PIN__: JSON.stringify(modelPin()),
    __WINDOW_RUNTIME__: JSON.stringify(windowRuntime()),
  },
  server: { host: "127.0.0.1", port: 1431, strictPort: true },
  preview: { host: "127.0.0.1", port: 1431, strictPort: true },
  build: {
    outDir: resolve(here, "dist"),
    emptyOutDir: true,
    target: "es2022",
    sourcemap: false,
  },
  worker: { format: "es", plugins: () => [thirdPartyNotices(repoRoot, { entries: false })] },
});
