import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { dirname } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

// The detection evaluation: prints figures, asserts nothing; not part of `make check`.
export default defineConfig({
  root: here,
  define: { __MODEL_PIN__: JSON.stringify("0".repeat(64)), __WINDOW_RUNTIME__: JSON.stringify("") },
  test: {
    environment: "node",
    include: ["eval.run.ts"],
    testTimeout: 600_000,
  },
});
