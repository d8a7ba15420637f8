import { isOfficeLockFile } from "./routeFile";

/** A file-system entry of a drop, as the web view's drag-and-drop offers it. */
export interface DropEntry<F> {
  name: string;
  isFile: boolean;
  isDirectory: boolean;
  /** On file entries: hands over the file, or calls `error` when it cannot be had. */
  file?(success: (file: F) => void, error?: (err: unknown) => void): void;
  /** On folder entries: a reader of the folder's listing. */
  createReader?(): DropDirectoryReader<F>;
}

/** Reads a folder's listing in batches; an empty batch means the listing is over. */
export interface DropDirectoryReader<F> {
  readEntries(success: (entries: DropEntry<F>[]) => void, error?: (err: unknown) => void): void;
}

/** One item of a drop; items that carry no file give no entry. */
export interface DropItem<F> {
  webkitGetAsEntry(): DropEntry<F> | null;
}

/** A drop: its items (which may offer entries) and the flat list of its top-level files. */
export interface Drop<F> {
  items: ArrayLike<DropItem<F>>;
  files: ArrayLike<F>;
}

/** Files found in a drop, in visiting order, and the names that could not be read ("folder/" for folders). */
export interface DroppedFiles<F> {
  files: F[];
  failures: string[];
}

function obtainFile<F>(entry: DropEntry<F>): Promise<F> {
  return new Promise((resolve, reject) => {
    if (!entry.file) throw new Error("entry gives no file");
    entry.file(resolve, reject);
  });
}

function readBatch<F>(reader: DropDirectoryReader<F>): Promise<DropEntry<F>[]> {
  return new Promise((resolve, reject) => reader.readEntries(resolve, reject));
}

async function visit<F>(entry: DropEntry<F>, out: DroppedFiles<F>, inFolder = false): Promise<void> {
  // Hidden names (".git", ".DS_Store") are skipped with everything under them.
  if (entry.name.startsWith(".")) return;
  // So are Office's lock files found in a folder; one dropped by itself is refused with its reason.
  if (inFolder && entry.isFile && isOfficeLockFile(entry.name)) return;
  if (entry.isFile) {
    try {
      out.files.push(await obtainFile(entry));
    } catch {
      out.failures.push(entry.name);
    }
    return;
  }
  if (!entry.isDirectory) return;
  try {
    if (!entry.createReader) throw new Error("folder gives no reader");
    const reader = entry.createReader();
    // A listing can arrive in several batches; only an empty batch ends it.
    for (let batch = await readBatch(reader); batch.length > 0; batch = await readBatch(reader)) {
      for (const child of batch) await visit(child, out, true);
    }
  } catch {
    // What was collected before the failure stays.
    out.failures.push(`${entry.name}/`);
  }
}

/**
 * Expands a drop into its files, folders walked depth-first in order. Never rejects: files and folders
 * that cannot be read are listed in `failures` and the rest is returned. When no item offers a
 * file-system entry, the drop's flat file list is returned as it is.
 */
export async function collectDroppedFiles<F>(drop: Drop<F>): Promise<DroppedFiles<F>> {
  // Entries must be taken before the first await: the drop's items are emptied once the event ends.
  const entries: DropEntry<F>[] = [];
  for (let i = 0; i < drop.items.length; i += 1) {
    const entry = drop.items[i].webkitGetAsEntry();
    if (entry) entries.push(entry);
  }
  if (entries.length === 0) return { files: Array.from(drop.files), failures: [] };

  const out: DroppedFiles<F> = { files: [], failures: [] };
  for (const entry of entries) await visit(entry, out);
  return out;
}
