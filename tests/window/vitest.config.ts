import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { dirname } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

// The real window under WebDriver: slow, and every file shares the one engine port, so files run
// one after another in a single worker.
export default defineConfig({
  root: here,
  test: {
    environment: "node",
    // Benchmarks print figures and assert nothing; tools/bench/window.sh runs them on their own, and
    // the long-use soak runs alone too (make soak, and shortened in the sanitizer suite).
    include: process.env.VELMO_WINDOW_BENCH
      ? ["bench/**/*.bench.ts"]
      : process.env.VELMO_WINDOW_SOAK
        ? ["soak/**/*.soak.ts"]
        : ["**/*.test.ts"],
    testTimeout: 180_000,
    hookTimeout: 90_000,
    fileParallelism: false,
    maxWorkers: 1,
  },
});
