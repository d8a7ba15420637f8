import { XMLParser, XMLValidator } from "fast-xml-parser";

/** A text node: its text with references decoded and white space kept exactly. */
export interface XmlText {
  readonly "#text": string;
}

/**
 * An element as the order-preserving parser gives it: one key, the qualified name, holding the
 * ordered children, plus ":@" holding the attributes by qualified name when there are any.
 */
export type XmlElement = { readonly [name: string]: XmlNode[] } & { readonly ":@"?: Readonly<Record<string, string>> };

/** One node of the tree. XML comments, the declaration and processing instructions are not nodes. */
export type XmlNode = XmlText | XmlElement;

// XML's five named references; with this map the parser also decodes numeric character references.
const XML_REFERENCES = { amp: "&", apos: "'", gt: ">", lt: "<", quot: '"' };

const parser = new XMLParser({
  preserveOrder: true,
  ignoreAttributes: false,
  attributeNamePrefix: "",
  // Every value stays text: a run holding "0612345678" must not lose its leading zero.
  parseTagValue: false,
  parseAttributeValue: false,
  trimValues: false,
  alwaysCreateTextNode: true,
  ignoreDeclaration: true,
  ignorePiTags: true,
  // Typed as a flag, but a map gives XML's named references plus numeric ones, without HTML's.
  htmlEntities: XML_REFERENCES as unknown as boolean,
  // No callbacks read the element path, so the parser need not build it for every tag.
  jPath: false,
});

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

/** A failure of the XML parser, carrying the parser's own message. */
export class XmlParseError extends Error {
  override name = "XmlParseError";
}

/** Parses XML into ordered top-level nodes. Throws `XmlParseError` (nesting deeper than 100, for one). */
export function parseXml(xml: string): XmlNode[] {
  try {
    return parser.parse(xml) as XmlNode[];
  } catch (err) {
    throw new XmlParseError(err instanceof Error ? err.message : String(err));
  }
}

/** The qualified name of an element, or undefined for a text node. */
export function elementName(node: XmlNode): string | undefined {
  for (const key in node) {
    if (key !== ":@") return key === "#text" ? undefined : key;
  }
  return undefined;
}

/** The ordered children of an element named `name`. */
export function childrenOf(node: XmlNode, name: string): XmlNode[] {
  return (node as XmlElement)[name] ?? [];
}

/** An attribute's value by qualified name, or undefined. */
export function attributeOf(node: XmlNode, name: string): string | undefined {
  const value = (node as XmlElement)[":@"]?.[name];
  return value === undefined ? undefined : String(value);
}
