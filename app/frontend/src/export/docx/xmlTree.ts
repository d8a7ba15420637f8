// A whole XML part held as a tree, to be rewritten and written out again. Word parts are small enough
// to hold whole; comments, processing instructions and the document type are not kept.
import { decodeReferences } from "../../intake/docx/xmlScan";

export interface XmlElement {
  readonly type: "element";
  name: string;
  /** Attributes by qualified name, in the order written; values with references decoded. */
  attrs: [string, string][];
  children: XmlNode[];
}

export interface XmlText {
  readonly type: "text";
  /** The text with references decoded. */
  text: string;
}

export type XmlNode = XmlElement | XmlText;

export const element = (name: string, attrs: [string, string][] = [], children: XmlNode[] = []): XmlElement => ({
  type: "element",
  name,
  attrs,
  children,
});

export const textNode = (text: string): XmlText => ({ type: "text", text });

export function attr(el: XmlElement, name: string): string | undefined {
  for (const [k, v] of el.attrs) if (k === name) return v;
  return undefined;
}

export function setAttr(el: XmlElement, name: string, value: string): void {
  const at = el.attrs.findIndex(([k]) => k === name);
  if (at < 0) el.attrs.push([name, value]);
  else el.attrs[at] = [name, value];
}

export function childElements(el: XmlElement, name?: string): XmlElement[] {
  const out: XmlElement[] = [];
  for (const c of el.children) if (c.type === "element" && (name === undefined || c.name === name)) out.push(c);
  return out;
}

/** Every element of the subtree, the root first, in document order. */
export function* descendants(el: XmlElement): Generator<XmlElement> {
  const stack: XmlElement[] = [el];
  while (stack.length > 0) {
    const next = stack.pop()!;
    yield next;
    for (let i = next.children.length - 1; i >= 0; i--) {
      const c = next.children[i];
      if (c.type === "element") stack.push(c);
    }
  }
}

const ATTRIBUTE = /([^\s=/]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;

/**
 * Parses a part into its root element. Throws on text that is not one well-nested element: the
 * parts reach here only after the walker's well-formedness check, so a throw means a damaged part.
 */
export function parseXml(xml: string): XmlElement {
  const n = xml.length;
  const stack: XmlElement[] = [];
  let root: XmlElement | undefined;
  let i = 0;
  while (i < n) {
    const lt = xml.indexOf("<", i);
    const textEnd = lt < 0 ? n : lt;
    if (textEnd > i && stack.length > 0) stack[stack.length - 1].children.push(textNode(decodeReferences(xml.slice(i, textEnd))));
    if (lt < 0) break;
    if (xml.startsWith("<!--", lt)) {
      i = endOf(xml, "-->", lt);
    } else if (xml.startsWith("<![CDATA[", lt)) {
      const close = xml.indexOf("]]>", lt + 9);
      if (close < 0) throw new Error("unterminated CDATA section");
      if (stack.length > 0) stack[stack.length - 1].children.push(textNode(xml.slice(lt + 9, close)));
      i = close + 3;
    } else if (xml.startsWith("<?", lt)) {
      i = endOf(xml, "?>", lt);
    } else if (xml.startsWith("<!", lt)) {
      throw new Error("a document type declaration is not accepted in a Word part");
    } else if (xml.charCodeAt(lt + 1) === 0x2f) {
      const gt = xml.indexOf(">", lt);
      if (gt < 0) throw new Error("unterminated end tag");
      const name = xml.slice(lt + 2, gt).trim();
      const open = stack.pop();
      if (open === undefined || open.name !== name) throw new Error(`end tag </${name}> does not match`);
      i = gt + 1;
    } else {
      const gt = tagEnd(xml, lt + 1);
      if (gt < 0) throw new Error("unterminated start tag");
      const selfClosing = xml.charCodeAt(gt - 1) === 0x2f;
      const inner = xml.slice(lt + 1, selfClosing ? gt - 1 : gt);
      const nameEnd = inner.search(/\s|$/);
      const el = element(inner.slice(0, nameEnd));
      ATTRIBUTE.lastIndex = 0;
      const rest = inner.slice(nameEnd);
      for (let m = ATTRIBUTE.exec(rest); m !== null; m = ATTRIBUTE.exec(rest)) {
        if (attr(el, m[1]) === undefined) el.attrs.push([m[1], decodeReferences(m[2] ?? m[3])]);
      }
      if (stack.length > 0) stack[stack.length - 1].children.push(el);
      else if (root === undefined) root = el;
      else throw new Error("more than one root element");
      if (!selfClosing) stack.push(el);
      i = gt + 1;
    }
  }
  if (root === undefined) throw new Error("no root element");
  if (stack.length > 0) throw new Error(`<${stack[stack.length - 1].name}> is not closed`);
  return root;
}

function endOf(xml: string, close: string, from: number): number {
  const at = xml.indexOf(close, from);
  if (at < 0) throw new Error(`unterminated ${close === "-->" ? "comment" : "processing instruction"}`);
  return at + close.length;
}

/** The `>` that ends the tag starting after `from`, skipping quoted values; -1 when none. */
function tagEnd(xml: string, from: number): number {
  let quote = 0;
  for (let i = from; i < xml.length; i++) {
    const c = xml.charCodeAt(i);
    if (quote !== 0) {
      if (c === quote) quote = 0;
    } else if (c === 0x22 || c === 0x27) quote = c;
    else if (c === 0x3e) return i;
  }
  return -1;
}

const DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n';

const escapeText = (s: string) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const escapeAttr = (s: string) =>
  escapeText(s).replace(/"/g, "&quot;").replace(/\t/g, "&#9;").replace(/\n/g, "&#10;").replace(/\r/g, "&#13;");

/** Writes the tree out as a part, with the standard declaration. */
export function serializeXml(root: XmlElement): string {
  const out: string[] = [DECLARATION];
  write(root, out);
  return out.join("");
}

function write(el: XmlElement, out: string[]): void {
  let open = "<" + el.name;
  for (const [k, v] of el.attrs) open += ` ${k}="${escapeAttr(v)}"`;
  if (el.children.length === 0) {
    out.push(open + "/>");
    return;
  }
  out.push(open + ">");
  for (const c of el.children) {
    if (c.type === "text") out.push(escapeText(c.text));
    else write(c, out);
  }
  out.push(`</${el.name}>`);
}
