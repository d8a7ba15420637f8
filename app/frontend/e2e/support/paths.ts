import { fileURLToPath } from "node:url";
import { dirname, resolve } from "node:path";

const here = dirname(fileURLToPath(import.meta.url));

export const FRONTEND_DIR = resolve(here, "../..");
export const REPO_ROOT = resolve(FRONTEND_DIR, "../..");
export const RESULTS_DIR = resolve(REPO_ROOT, "test-results");
export const PAGE_URL = "http://127.0.0.1:1431/";
export const ENGINE_URL = "http://127.0.0.1:49331";
