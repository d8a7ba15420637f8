/**
 * Decodes a text file: a byte-order mark picks UTF-8, UTF-16LE or UTF-16BE and is skipped; without one
 * the bytes are UTF-8. Malformed sequences become U+FFFD; line endings are kept.
 */
export function decodeText(bytes: Uint8Array): string {
  let encoding = "utf-8";
  let skip = 0;
  if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) {
    skip = 3;
  } else if (bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe) {
    encoding = "utf-16le";
    skip = 2;
  } else if (bytes.length >= 2 && bytes[0] === 0xfe && bytes[1] === 0xff) {
    encoding = "utf-16be";
    skip = 2;
  }
  // The mark is skipped by hand; ignoreBOM keeps a second mark as the U+FEFF it is.
  return new TextDecoder(encoding, { ignoreBOM: true }).decode(bytes.subarray(skip));
}
