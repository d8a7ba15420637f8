import { XMLValidator } from "fast-xml-parser";

const utf8 = new TextDecoder("utf-8");

/** Decodes a part as UTF-8 whatever its declaration says; malformed bytes become U+FFFD, a BOM is dropped. */
export function decodeXmlPart(bytes: Uint8Array): string {
  return utf8.decode(bytes);
}

/** Whether the text is well-formed XML by the validator's default rules. */
export function isWellFormed(xml: string): boolean {
  try {
    return XMLValidator.validate(xml) === true;
  } catch {
    // A validator that cannot finish has not vouched for the text.
    return false;
  }
}
