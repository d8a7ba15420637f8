const utf8 = new TextDecoder("utf-8");

/** Decodes a part as UTF-8 whatever its declaration says; malformed bytes become U+FFFD, a BOM is dropped. */
export function decodeXmlPart(bytes: Uint8Array): string {
  return utf8.decode(bytes);
}
