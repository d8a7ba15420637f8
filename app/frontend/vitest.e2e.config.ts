import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { dirname } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

// Browser tests: the built page in preview, Debian's Chromium, the engine stand-in on its port.
// Files run one after another because they share the preview server and the engine port.
export default defineConfig({
  root: here,
  test: {
    environment: "node",
    // Benchmarks print figures and assert nothing; tools/bench/queue.sh runs them on their own.
    include: process.env.VELMO_E2E_BENCH ? ["e2e/bench/**/*.ts"] : ["e2e/**/*.e2e.test.ts"],
    globalSetup: ["e2e/support/globalSetup.ts"],
    testTimeout: 90_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
