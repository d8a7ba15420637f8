import { DEFAULT_INFLATE_LIMIT, inflateRaw, inflateRawChunks } from "./inflateRaw";

/** An opened ZIP container: its entry names and a reader for each entry's bytes. */
export interface ZipArchive {
  /** Entry names in central-directory order, each name once. */
  readonly names: readonly string[];
  /**
   * The bytes of one entry, or `undefined` for a name not in the archive. Stored entries are views
   * into the caller's buffer. Rejects for an unsupported method, a corrupt deflate stream, an entry
   * that inflates past the limit, or a local header that lies past the end of the buffer.
   */
  read(name: string): Promise<Uint8Array | undefined>;
  /**
   * The bytes of one entry in pieces, as they are inflated, or `undefined` for a name not in the
   * archive: a reader that takes each piece as it comes never holds the whole entry. Fails as `read`
   * does, the local header's faults at once and the inflating ones while the pieces are taken.
   */
  chunks(name: string): AsyncIterable<Uint8Array> | undefined;
}

export interface ZipOptions {
  /** Largest inflated size one entry may reach, in bytes; 256 MiB unless given. */
  readonly inflateLimit?: number;
}

interface ZipEntry {
  readonly method: number;
  readonly csize: number;
  readonly lho: number;
  /** Inflated size as the directory states it: only a hint for the output buffer, never trusted. */
  readonly usize: number;
}

const EOCD_SIGNATURE = 0x06054b50;
const CENTRAL_SIGNATURE = 0x02014b50;
const EOCD_SIZE = 22;
const MAX_COMMENT = 65535;
const CENTRAL_HEADER_SIZE = 46;
const LOCAL_HEADER_SIZE = 30;

// Names keep a leading U+FEFF if they have one: the name is what the directory says.
const nameDecoder = new TextDecoder("utf-8", { ignoreBOM: true });

/**
 * Opens a ZIP container held in memory, without copying it. Throws "not a zip (no
 * end-of-central-directory)", "bad central directory", or a bounds error for a directory that
 * runs past the end of the buffer. ZIP64 records are not read.
 */
export function openZip(bytes: Uint8Array, options: ZipOptions = {}): ZipArchive {
  const limit = options.inflateLimit ?? DEFAULT_INFLATE_LIMIT;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const eocd = findEndRecord(view);
  if (eocd < 0) throw new Error("not a zip (no end-of-central-directory)");

  const count = view.getUint16(eocd + 10, true);
  let pos = view.getUint32(eocd + 16, true);
  const entries = new Map<string, ZipEntry>();
  const names: string[] = [];
  for (let i = 0; i < count; i++) {
    need(view, pos, CENTRAL_HEADER_SIZE, "central directory record");
    if (view.getUint32(pos, true) !== CENTRAL_SIGNATURE) throw new Error("bad central directory");
    const nameLength = view.getUint16(pos + 28, true);
    const extraLength = view.getUint16(pos + 30, true);
    const commentLength = view.getUint16(pos + 32, true);
    need(view, pos + CENTRAL_HEADER_SIZE, nameLength, "entry name");
    const name = nameDecoder.decode(bytes.subarray(pos + CENTRAL_HEADER_SIZE, pos + CENTRAL_HEADER_SIZE + nameLength));
    if (!entries.has(name)) names.push(name);
    entries.set(name, {
      method: view.getUint16(pos + 10, true),
      csize: view.getUint32(pos + 20, true),
      lho: view.getUint32(pos + 42, true),
      usize: view.getUint32(pos + 24, true),
    });
    pos += CENTRAL_HEADER_SIZE + nameLength + extraLength + commentLength;
  }

  // The entry's data as stored: stored entries are views into the caller's buffer.
  function storedData(name: string, entry: ZipEntry): Uint8Array {
    need(view, entry.lho, LOCAL_HEADER_SIZE, `local header of ${name}`);
    const start = entry.lho + LOCAL_HEADER_SIZE + view.getUint16(entry.lho + 26, true) + view.getUint16(entry.lho + 28, true);
    // Data that runs past the end of the buffer is cut short there rather than refused.
    const data = bytes.subarray(Math.min(start, bytes.byteLength), Math.min(start + entry.csize, bytes.byteLength));
    if (entry.method !== 0 && entry.method !== 8) throw new Error(`unsupported zip method ${entry.method} for ${name}`);
    return data;
  }

  return {
    names,
    async read(name: string): Promise<Uint8Array | undefined> {
      const entry = entries.get(name);
      if (!entry) return undefined;
      const data = storedData(name, entry);
      return entry.method === 0 ? data : inflateRaw(data, name, limit, entry.usize);
    },
    chunks(name: string): AsyncIterable<Uint8Array> | undefined {
      const entry = entries.get(name);
      if (!entry) return undefined;
      const data = storedData(name, entry);
      return entry.method === 0 ? storedChunks(data) : inflateRawChunks(data, name, limit);
    },
  };
}

/** Pieces of a stored entry's bytes, each a view; the size of one piece of inflated output. */
const STORED_PIECE = 64 * 1024;

async function* storedChunks(data: Uint8Array): AsyncGenerator<Uint8Array> {
  for (let at = 0; at < data.byteLength; at += STORED_PIECE) yield data.subarray(at, Math.min(at + STORED_PIECE, data.byteLength));
}

// The signature nearest the end wins. The window covers an archive comment of up to 65,535 bytes and
// one stray byte after it, as other readers allow.
function findEndRecord(view: DataView): number {
  const last = view.byteLength - EOCD_SIZE;
  const first = Math.max(0, view.byteLength - EOCD_SIZE - MAX_COMMENT - 1);
  for (let at = last; at >= first; at--) {
    if (view.getUint32(at, true) === EOCD_SIGNATURE) return at;
  }
  return -1;
}

function need(view: DataView, at: number, length: number, what: string): void {
  if (at + length > view.byteLength) {
    throw new Error(`zip ${what} lies past the end of the file (offset ${at}, ${view.byteLength} bytes)`);
  }
}
