// The bytes of the documents that can leave in their own format, kept in memory for this run only,
// by record id: a dropped file can be read once (its token is single-use), and rebuilding the document
// needs its bytes again after the review.
import type { IntakeFile } from "../../intake/readDocument";

const kept = new Map<string, Uint8Array>();

/**
 * Wraps a file so its bytes are kept when intake reads it. Intake is handed a copy, since it may hand
 * its buffer over to a worker; `bytes()` gives the kept original, or nothing before the read.
 */
export function holdingBytes(file: IntakeFile): { file: IntakeFile; bytes(): Uint8Array | undefined } {
  let held: Uint8Array | undefined;
  return {
    file: {
      name: file.name,
      size: file.size,
      arrayBuffer: async () => {
        const buffer = await file.arrayBuffer();
        held = new Uint8Array(buffer.slice(0));
        return buffer;
      },
    },
    bytes: () => held,
  };
}

export function keepSource(id: string, bytes: Uint8Array): void {
  kept.set(id, bytes);
}

export function sourceOf(id: string): Uint8Array | undefined {
  return kept.get(id);
}

/** Ids of kept documents the queue has shown. */
const queued = new Set<string>();

/**
 * Told the queue's record ids whenever the queue changes: forgets every kept document that was in the
 * queue and has left it. Bytes kept for a record not yet in the queue (read, about to be added) stay.
 */
export function forgetSourcesBut(live: Iterable<string>): void {
  const now = new Set(live);
  for (const id of [...kept.keys()]) {
    if (now.has(id)) queued.add(id);
    else if (queued.has(id)) {
      kept.delete(id);
      queued.delete(id);
    }
  }
}
