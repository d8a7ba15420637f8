/** Default ceiling on the inflated size of one ZIP entry: 256 MiB. */
export const DEFAULT_INFLATE_LIMIT = 256 * 1024 * 1024;

// Feeding the compressed bytes in small slices keeps the overshoot past the limit small:
// one slice inflates to at most about a thousand times its size.
const SLICE = 16 * 1024;

/**
 * Inflates a raw DEFLATE stream (no zlib or gzip wrapper). Rejects with the decompressor's own
 * message for a corrupt stream, and with a refusal naming `name` once the output passes `limit` bytes.
 * `sizeHint`, the size the container states, only sizes the first output buffer, so that a large
 * entry is written once into place instead of being gathered and copied.
 */
export async function inflateRaw(
  data: Uint8Array,
  name: string,
  limit: number = DEFAULT_INFLATE_LIMIT,
  sizeHint = 0,
): Promise<Uint8Array> {
  const out = new GrowingBuffer(Math.min(sizeHint, limit));
  for await (const chunk of inflateRawChunks(data, name, limit)) out.append(chunk);
  return out.bytes();
}

/**
 * Inflates a raw DEFLATE stream piece by piece, as the decompressor hands its output over: a reader
 * that takes each piece as it comes never holds the whole entry. Fails as `inflateRaw` does; the
 * refusal comes before the piece that would pass `limit` is handed out.
 */
export async function* inflateRawChunks(data: Uint8Array, name: string, limit: number = DEFAULT_INFLATE_LIMIT): AsyncGenerator<Uint8Array> {
  const stream = new DecompressionStream("deflate-raw");
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const feeding = feed(writer, data);
  let length = 0;
  let finished = false;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.byteLength;
      if (length > limit) {
        throw new Error(`zip entry ${name} is larger than ${formatLimit(limit)} when inflated — refusing to read it`);
      }
      yield value;
    }
    finished = true;
  } catch (err) {
    throw asError(err);
  } finally {
    // On a failure, or when the reader stops taking pieces, the decompressor is shut down here.
    if (!finished) await reader.cancel().catch(() => undefined);
    await feeding;
  }
}

/** Bytes appended into one buffer that doubles when full. */
class GrowingBuffer {
  private buffer: Uint8Array;
  length = 0;

  constructor(capacity: number) {
    this.buffer = new Uint8Array(Math.max(capacity, 0));
  }

  append(chunk: Uint8Array): void {
    const needed = this.length + chunk.byteLength;
    if (needed > this.buffer.byteLength) {
      const grown = new Uint8Array(Math.max(needed, this.buffer.byteLength * 2, 64 * 1024));
      grown.set(this.buffer.subarray(0, this.length));
      this.buffer = grown;
    }
    this.buffer.set(chunk, this.length);
    this.length = needed;
  }

  /** The bytes written; copied out when they fill less than half the buffer, so the rest is freed. */
  bytes(): Uint8Array {
    const written = this.buffer.subarray(0, this.length);
    return this.length * 2 < this.buffer.byteLength ? written.slice() : written;
  }
}

// Writer failures surface on the readable side too, so the feeder only has to stop quietly.
async function feed(writer: WritableStreamDefaultWriter<BufferSource>, data: Uint8Array): Promise<void> {
  try {
    for (let at = 0; at < data.byteLength; at += SLICE) {
      // The container always sits in an ordinary ArrayBuffer; the stream's typing asks for that.
      await writer.write(data.subarray(at, Math.min(at + SLICE, data.byteLength)) as Uint8Array<ArrayBuffer>);
    }
    await writer.close();
  } catch {
    writer.releaseLock();
  }
}

function formatLimit(limit: number): string {
  if (limit % (1024 * 1024) === 0) return `${limit / (1024 * 1024)} MiB`;
  if (limit % 1024 === 0) return `${limit / 1024} KiB`;
  return `${limit} bytes`;
}

function asError(err: unknown): Error {
  if (err instanceof Error) return err;
  return new Error(String(err));
}
