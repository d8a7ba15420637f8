import { collectText, initialState, type PartItem } from "./collectText";
import { attributeOf, childrenOf, decodeXmlPart, elementName, parseXml, type XmlNode } from "./xmlTree";

/** A comment as the comment walk yields it. */
export interface CommentItem {
  kind: "comment";
  author: string;
  text: string;
}

/**
 * The items of one XML part, without `part`: with `captureAll` every text node, else only text inside
 * the text elements, plus alt text. Throws the parser's error.
 */
export function walkXmlPart(bytes: Uint8Array, captureAll: boolean): PartItem[] {
  return walkXmlText(decodeXmlPart(bytes), captureAll);
}

/** As `walkXmlPart`, for a part already decoded. */
export function walkXmlText(xml: string, captureAll: boolean): PartItem[] {
  const out: PartItem[] = [];
  collectText(parseXml(xml), initialState(captureAll), out);
  return out;
}

/**
 * One item per `w:comment`, in document order, with its author ("unknown" when unnamed) and its text:
 * everything the comment's children yield, joined by the layout between them so words stay whole.
 */
export function walkComments(bytes: Uint8Array): CommentItem[] {
  return walkCommentsText(decodeXmlPart(bytes));
}

/** As `walkComments`, for a part already decoded. */
export function walkCommentsText(xml: string): CommentItem[] {
  const comments: XmlNode[] = [];
  findComments(parseXml(xml), comments);
  return comments.map((comment) => {
    const items: PartItem[] = [];
    collectText(childrenOf(comment, "w:comment"), initialState(false), items);
    const text = items.map((item, i) => (i === 0 ? item.text : item.sep + item.text)).join("");
    return { kind: "comment", author: attributeOf(comment, "w:author") || "unknown", text };
  });
}

// Depth-first; a comment found is not searched for further comments.
function findComments(nodes: readonly XmlNode[], found: XmlNode[]): void {
  for (const node of nodes) {
    const name = elementName(node);
    if (name === undefined) continue;
    if (name === "w:comment") found.push(node);
    else findComments(childrenOf(node, name), found);
  }
}
