/**
 * The bytes compressed as raw DEFLATE by the platform's own compressor, or undefined where it has
 * none (the entry is then stored): a Word file is expected to be compressed, and its XML shrinks
 * some twentyfold.
 */
export async function deflateRaw(data: Uint8Array): Promise<Uint8Array | undefined> {
  if (typeof CompressionStream === "undefined") return undefined;
  const stream = new Blob([data as Uint8Array<ArrayBuffer>]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}
