import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";
import { dirname } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

// The redacted PDF benchmark: prints figures, asserts nothing; run by tools/bench/pdfout.sh (`make bench`).
export default defineConfig({
  root: here,
  test: { environment: "node", include: ["pdfout.run.ts"], testTimeout: 1_800_000 },
});
