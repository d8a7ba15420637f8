import type { IntakeFile } from "../../intake/readDocument";
import type { FileSource, ShellRecord } from "../state/records";

/** SHA-256 of some bytes, in hexadecimal. */
export type Digest = (bytes: ArrayBuffer) => Promise<string>;

export const sha256Hex: Digest = async (bytes) => {
  const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
};

/** A file whose bytes are hashed as they are read, once, for the record it becomes. */
export interface HashedFile {
  file: IntakeFile;
  /** Answers the source once the bytes were read (the hash is absent if it could not be made). */
  source(): Promise<FileSource>;
}

/**
 * Wraps a file so that its bytes are hashed on their way to the reader: the file is read once.
 * `known` is a hash made earlier, which spares the second one.
 */
export function hashedOnRead(file: IntakeFile, digest: Digest, known?: Promise<string | undefined>): HashedFile {
  let hash: Promise<string | undefined> | undefined = known;
  // The file itself stays behind the wrapper, so a reader sees whatever else it carries.
  const wrapped: IntakeFile = Object.create(file, {
    name: { value: file.name },
    size: { value: file.size },
    arrayBuffer: {
      value: async () => {
        const bytes = await file.arrayBuffer();
        hash ??= digest(bytes).catch(() => undefined);
        await hash;
        return bytes;
      },
    },
  });
  return {
    file: wrapped,
    source: async () => {
      // A reader that failed before asking for the bytes still leaves a file that can be told again.
      hash ??= hashOf(file, digest);
      const sha256 = await hash;
      return sha256 === undefined ? { name: file.name, size: file.size } : { name: file.name, size: file.size, sha256 };
    },
  };
}

async function hashOf(file: IntakeFile, digest: Digest): Promise<string | undefined> {
  try {
    return await digest(await file.arrayBuffer());
  } catch {
    return undefined;
  }
}

/** One file of a batch: whether it is already in the queue, and the hash made to tell (when one was). */
export interface Sorted {
  file: IntakeFile;
  repeat: boolean;
  /** The hash made while sorting, if one was (a later file of the batch may have asked for it). */
  hashMade(): Promise<string | undefined> | undefined;
}

/**
 * Tells which files of a batch are already in the queue, or earlier in the same batch: the same name,
 * size and content. Only a file whose name and size match one is hashed, so a pick of new files starts
 * at once; a file whose hash cannot be made is never taken for a repeat.
 */
export async function sortRepeats(files: readonly IntakeFile[], queued: readonly ShellRecord[], digest: Digest): Promise<Sorted[]> {
  const seen: { name: string; size: number; hash: () => Promise<string | undefined> }[] = [];
  for (const record of queued) {
    const source = record.source;
    if (source?.sha256 !== undefined) seen.push({ name: source.name, size: source.size, hash: async () => source.sha256 });
  }
  const sorted: Sorted[] = [];
  for (const file of files) {
    let own: Promise<string | undefined> | undefined;
    const hash = () => (own ??= hashOf(file, digest));
    let repeat = false;
    for (const other of seen) {
      if (other.name !== file.name || other.size !== file.size) continue;
      const [mine, theirs] = await Promise.all([hash(), other.hash()]);
      if (mine !== undefined && mine === theirs) {
        repeat = true;
        break;
      }
    }
    sorted.push({ file, repeat, hashMade: () => own });
    if (!repeat) seen.push({ name: file.name, size: file.size, hash });
  }
  return sorted;
}
