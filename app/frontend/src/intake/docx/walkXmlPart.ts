import { collectComments, collectText, type CommentItem, type PartItem } from "./collectText";
import { decodeXmlPart } from "./xmlText";

export type { CommentItem } from "./collectText";

/**
 * The items of one XML part, without `part`: with `captureAll` every text node, else only text inside
 * the text elements, plus alt text. Throws `XmlParseError`.
 */
export function walkXmlPart(bytes: Uint8Array, captureAll: boolean): PartItem[] {
  return collectText(decodeXmlPart(bytes), captureAll).items;
}

/**
 * One item per `w:comment`, in document order, with its author ("unknown" when unnamed) and its text:
 * everything the comment's children yield, joined by the layout between them so words stay whole.
 */
export function walkComments(bytes: Uint8Array): CommentItem[] {
  return collectComments(decodeXmlPart(bytes)).items;
}
