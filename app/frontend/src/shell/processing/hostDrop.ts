import type { DroppedFiles } from "../../intake/collectDroppedFiles";

// Inside the host, a drop's files come from the host: the web view keeps file data from the page's
// drop events, so the window captures the dropped paths itself. The page asks for the drop it just
// saw ("drop_take") and gets a manifest; each file's bytes are then fetched from the app's own
// origin under a single-use token, so they never travel through the bridge's JSON.

/** Where the host serves a dropped file; the token follows. */
export const DROP_PATH = "/drop/";

/** How many files are fetched at once; their order in the batch stays the drop's. */
const FETCHES_AT_ONCE = 4;

export interface DropManifestEntry {
  /** Relative to the folder the item was dropped from: "minutes/2024/june.txt". */
  name: string;
  size: number;
  token: string;
}

export interface DropManifest {
  files: DropManifestEntry[];
  failures: string[];
  /** The drag began in the page itself; nothing of it is read. */
  refused: boolean;
}

export interface HostDropDeps {
  /** The host's answer to "drop_take". */
  takeDrop(): Promise<unknown>;
  /** The bytes under `path` on the app's origin; rejects when they cannot be had. */
  fetchBytes(path: string): Promise<Blob>;
}

function isEntry(value: unknown): value is DropManifestEntry {
  const e = value as DropManifestEntry;
  return (
    typeof e === "object" && e !== null && typeof e.name === "string" && e.name !== "" &&
    typeof e.size === "number" && typeof e.token === "string" && /^[0-9a-f]{64}$/.test(e.token)
  );
}

/** Checks the host's answer; a malformed one is an error, never a partial drop. */
export function parseDropManifest(value: unknown): DropManifest {
  const m = value as Partial<DropManifest> | null;
  if (
    typeof m !== "object" || m === null || !Array.isArray(m.files) || !m.files.every(isEntry) ||
    !Array.isArray(m.failures) || !m.failures.every((f) => typeof f === "string") || typeof m.refused !== "boolean"
  ) {
    throw new Error("the host's drop answer is malformed");
  }
  return { files: m.files, failures: m.failures, refused: m.refused };
}

/** The file name as delivered: no folder part. */
function baseName(relative: string): string {
  return relative.slice(relative.lastIndexOf("/") + 1);
}

/**
 * The files of the drop the page just saw, read from the host, in the drop's order, and the names
 * that could not be read: those the host names and those whose bytes could not be fetched.
 */
export async function takeHostDrop(deps: HostDropDeps): Promise<DroppedFiles<File>> {
  const manifest = parseDropManifest(await deps.takeDrop());
  const fetched: (File | null)[] = new Array(manifest.files.length).fill(null);
  let next = 0;
  const worker = async () => {
    while (next < manifest.files.length) {
      const index = next++;
      const entry = manifest.files[index];
      try {
        fetched[index] = new File([await deps.fetchBytes(DROP_PATH + entry.token)], baseName(entry.name));
      } catch {
        fetched[index] = null;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(FETCHES_AT_ONCE, manifest.files.length) }, worker));

  const out: DroppedFiles<File> = { files: [], failures: [...manifest.failures] };
  fetched.forEach((file, i) => (file ? out.files.push(file) : out.failures.push(baseName(manifest.files[i].name))));
  return out;
}

/** The page's own means: the bridge and a fetch from the app's origin. */
export function pageHostDropDeps(invoke: (command: string) => Promise<unknown>): HostDropDeps {
  return {
    takeDrop: () => invoke("drop_take"),
    async fetchBytes(path) {
      const response = await fetch(path, { cache: "no-store" });
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.blob();
    },
  };
}
