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
    // Harness pages are built as a release is, with a real digest as the pin (a made-up one: no
    // test loads a model); the placeholder pin's own wording is tested in the real window.
    env: { VELMO_MODEL_PIN: process.env.VELMO_MODEL_PIN ?? "C8B1E53F1B2B7D6F4A0E9C3D5F7A1B2C4E6D8F0A2B4C6D8E0F1A3B5C7D9E1F30" },
    testTimeout: 90_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
