// The file each Word document was read from, so it can be rebuilt at export. A picked file is a
// handle the page can read again; a dropped file is already held in memory by the drop.
import type { IntakeFile } from "../../intake/readDocument";

const sources = new Map<string, IntakeFile>();

/** Remembers the file a record was read from. */
export function rememberSource(id: string, file: IntakeFile): void {
  sources.set(id, file);
}

/** Forgets it, once its record has left the queue. */
export function forgetSource(id: string): void {
  sources.delete(id);
}

/** The bytes of the file a record was read from, or undefined when none is known. */
export async function sourceBytes(id: string): Promise<Uint8Array | undefined> {
  const file = sources.get(id);
  return file ? new Uint8Array(await file.arrayBuffer()) : undefined;
}
