/**
 * Number of pages of a TIFF: the length of its chain of image directories (at least 1). Stops at a
 * directory that points outside the file or back at one already seen, so a damaged file cannot loop.
 */
export function tiffPageCount(bytes: Uint8Array): number {
  if (bytes.length < 8) return 1;
  const little = bytes[0] === 0x49;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u16 = (at: number) => view.getUint16(at, little);
  const u32 = (at: number) => view.getUint32(at, little);
  const seen = new Set<number>();
  let offset = u32(4);
  let pages = 0;
  while (offset !== 0 && offset + 2 <= bytes.length && !seen.has(offset)) {
    seen.add(offset);
    pages += 1;
    const next = offset + 2 + 12 * u16(offset);
    if (next + 4 > bytes.length) break;
    offset = u32(next);
  }
  return Math.max(1, pages);
}

/** Whether the bytes begin as a TIFF does, in either byte order. */
export function isTiff(bytes: Uint8Array): boolean {
  return (
    bytes.length >= 4 &&
    ((bytes[0] === 0x49 && bytes[1] === 0x49 && bytes[2] === 0x2a && bytes[3] === 0) ||
      (bytes[0] === 0x4d && bytes[1] === 0x4d && bytes[2] === 0 && bytes[3] === 0x2a))
  );
}
