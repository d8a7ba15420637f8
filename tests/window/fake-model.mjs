// The fake model file of the window tests and the pin the test build accepts, kept together:
// the pin is computed from the content, so the two cannot drift apart.
//   node tests/window/fake-model.mjs   prints the pin (the test build is configured with it)
import { createHash } from "node:crypto";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

export const FAKE_MODEL_FILE = "gemma-4-E2B_q4_0-it.gguf";
export const FAKE_MODEL_CONTENT = "GGUF\u0003 window-test stand-in model, not a real model\n";
export const FAKE_MODEL_PIN = createHash("sha256").update(FAKE_MODEL_CONTENT, "utf8").digest("hex").toUpperCase();

/** Writes the model where the host looks first under a data home; answers its path. */
export function writeFakeModel(dataHome) {
  const folder = join(dataHome, "Velmora Redact", "models");
  mkdirSync(folder, { recursive: true });
  const path = join(folder, FAKE_MODEL_FILE);
  writeFileSync(path, FAKE_MODEL_CONTENT, "utf8");
  return path;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) console.log(FAKE_MODEL_PIN);
