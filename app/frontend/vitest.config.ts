import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { dirname } from "node:path";
import { modelPin, windowRuntime } from "./vite.config.ts";

const here = dirname(fileURLToPath(import.meta.url));

export default defineConfig({
  root: here,
  define: { __MODEL_PIN__: JSON.stringify(modelPin()), __WINDOW_RUNTIME__: JSON.stringify(windowRuntime()) },
  test: {
    environment: "node",
    include: ["src/**/*.test.ts", "build/**/*.test.ts", "e2e/support/**/*.test.ts"],
    testTimeout: 20000,
  },
});
