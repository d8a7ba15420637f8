// The file each Word document was read from, so it can be rebuilt at export. A picked file is a
// handle the page can read again; a dropped file is already held in memory by the drop.
import type { IntakeFile } from "../../intake/readDocument";

const sources = new Map<string, IntakeFile>();

/** Remembers the file a record was read from. */
export function rememberSource(id: string, file: IntakeFile): void {
  sources.set(id, file);
}

/** Records whose file is remembered and that the queue has shown. */
const queued = new Set<string>();

/**
 * Told the queue's record ids whenever the queue changes: forgets the file of each record that was
 * in the queue and has left it. A file remembered for a record not yet in the queue stays.
 */
export function noteQueue(ids: Iterable<string>): void {
  const now = new Set(ids);
  for (const id of [...sources.keys()]) {
    if (now.has(id)) queued.add(id);
    else if (queued.has(id)) {
      sources.delete(id);
      queued.delete(id);
    }
  }
}

/** The bytes of the file a record was read from, or undefined when none is known. */
export async function sourceBytes(id: string): Promise<Uint8Array | undefined> {
  const file = sources.get(id);
  return file ? new Uint8Array(await file.arrayBuffer()) : undefined;
}
