/** Default ceiling on the inflated size of one ZIP entry: 256 MiB. */
export const DEFAULT_INFLATE_LIMIT = 256 * 1024 * 1024;

// Feeding the compressed bytes in small slices keeps the overshoot past the limit small:
// one slice inflates to at most about a thousand times its size.
const SLICE = 16 * 1024;

/**
 * Inflates a raw DEFLATE stream (no zlib or gzip wrapper). Rejects with the decompressor's own
 * message for a corrupt stream, and with a refusal naming `name` once the output passes `limit` bytes.
 */
export async function inflateRaw(
  data: Uint8Array,
  name: string,
  limit: number = DEFAULT_INFLATE_LIMIT,
): Promise<Uint8Array> {
  const stream = new DecompressionStream("deflate-raw");
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const feeding = feed(writer, data);
  const chunks: Uint8Array[] = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.byteLength;
      if (total > limit) {
        throw new Error(`zip entry ${name} is larger than ${formatLimit(limit)} when inflated — refusing to read it`);
      }
      chunks.push(value);
    }
  } catch (err) {
    await reader.cancel().catch(() => undefined);
    await feeding;
    throw asError(err);
  }
  await feeding;
  return concat(chunks, total);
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

function concat(chunks: Uint8Array[], total: number): Uint8Array {
  if (chunks.length === 1) return chunks[0];
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.byteLength;
  }
  return out;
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
