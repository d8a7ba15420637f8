// A forward-only scan of XML text that reports tags and text as it meets them, holding nothing but
// the path of open elements: a part of any size costs no more than its own text.

/** A failure of the XML scan, carrying its own message. */
export class XmlParseError extends Error {
  override name = "XmlParseError";
}

/** Deepest nesting the scan accepts; Word's own documents stay far below it. */
export const MAX_DEPTH = 100;

/** The attributes of one start tag, read from the text only when asked for. */
export class TagAttributes {
  private values: Map<string, string> | undefined;

  constructor(
    private readonly xml: string,
    private readonly start: number,
    private readonly end: number,
  ) {}

  /** An attribute's value by qualified name, references decoded, or undefined. */
  get(name: string): string | undefined {
    this.values ??= readAttributes(this.xml, this.start, this.end);
    return this.values.get(name);
  }
}

/** What the scan reports, in document order. */
export interface XmlHandler {
  open(name: string, attributes: TagAttributes): void;
  close(name: string): void;
  /** The text of one text node or CDATA section inside the root element; `cdata` is taken as written. */
  text(text: string, cdata: boolean): void;
  /**
   * Whether the text met now would be used. A text node that runs on past the piece of the part in
   * hand is gathered only when it is; otherwise it is passed over and never held.
   */
  wantsText?(): boolean;
}

const LT = 0x3c;
const GT = 0x3e;
const SLASH = 0x2f;
const BANG = 0x21;
const QUESTION = 0x3f;
const QUOTE = 0x22;
const APOSTROPHE = 0x27;

/** A tag, comment or declaration runs past the end of the text in hand; it is read again with more. */
const NEED_MORE = Symbol("need more text");

/**
 * Scans `xml`, reporting to `handler` when one is given. Comments, processing instructions and the
 * document type declaration are passed over; text outside the root element is not reported. Throws
 * `XmlParseError` when elements nest deeper than `MAX_DEPTH`. Malformed text is scanned to its end
 * without failing, so the scan can measure text that has not been checked yet.
 */
export function scanXml(xml: string, handler?: XmlHandler): void {
  new XmlScanner(handler).feed(xml, 0, 0, true);
}

/**
 * The scan of `scanXml`, fed a part's text in pieces: it holds the path of open elements, a text node
 * being gathered for the handler, and nothing else of the text it has passed.
 */
export class XmlScanner {
  private depth = 0;
  /** Pieces of a text node that runs on past the text in hand, gathered for the handler. */
  private textPieces: string[] = [];

  constructor(private handler?: XmlHandler) {}

  /** Reports nothing more: the scan goes on only to measure the nesting. */
  detach(): void {
    this.handler = undefined;
    this.textPieces = [];
  }

  /**
   * Scans `xml` from index `from` on, `xml[0]` being at position `base` of the part; `final` when no
   * text follows. Returns the position up to which the text is scanned: what follows it (a tag that
   * runs past the end, say) must be given again, with more after it, in the next call.
   */
  feed(xml: string, base: number, from: number, final: boolean): number {
    const n = xml.length;
    const handler = this.handler;
    let i = from;
    while (i < n) {
      const lt = xml.indexOf("<", i);
      const textEnd = lt < 0 ? n : lt;
      if (textEnd > i && this.depth > 0 && handler && (handler.wantsText?.() ?? true)) {
        this.textPieces.push(xml.slice(i, textEnd));
      }
      if (lt < 0) {
        if (final) this.flushText();
        return base + n;
      }
      this.flushText();
      const end = this.markup(xml, lt, final);
      if (end === NEED_MORE) return base + lt;
      i = end;
    }
    if (final) this.flushText();
    return base + n;
  }

  private flushText(): void {
    if (this.textPieces.length === 0) return;
    const text = this.textPieces.length === 1 ? this.textPieces[0] : this.textPieces.join("");
    this.textPieces = [];
    this.handler?.text(text, false);
  }

  // The markup that starts at `lt`: returns where the scan goes on, or NEED_MORE.
  private markup(xml: string, lt: number, final: boolean): number | typeof NEED_MORE {
    const n = xml.length;
    const handler = this.handler;
    // Which kind of markup this is shows within its first nine characters.
    if (!final && lt + 9 > n) return NEED_MORE;
    const next = xml.charCodeAt(lt + 1);
    if (next === BANG) {
      if (xml.startsWith("<!--", lt)) return after(xml, "-->", lt + 4, final);
      if (xml.startsWith("<![CDATA[", lt)) {
        const close = xml.indexOf("]]>", lt + 9);
        if (close < 0 && !final) return NEED_MORE;
        const end = close < 0 ? n : close;
        if (this.depth > 0 && end > lt + 9) handler?.text(xml.slice(lt + 9, end), true);
        return close < 0 ? n : close + 3;
      }
      return afterDeclaration(xml, lt + 2, final);
    }
    if (next === QUESTION) return after(xml, "?>", lt + 2, final);
    if (next === SLASH) {
      const gt = xml.indexOf(">", lt + 2);
      if (gt < 0 && !final) return NEED_MORE;
      const end = gt < 0 ? n : gt;
      this.depth -= 1;
      handler?.close(xml.slice(lt + 2, end).trim());
      return end + 1;
    }
    const gt = tagEnd(xml, lt + 1);
    if (gt === n && !final) return NEED_MORE;
    const selfClosing = xml.charCodeAt(gt - 1) === SLASH;
    this.depth += 1;
    if (this.depth > MAX_DEPTH) throw new XmlParseError(`elements nested more than ${MAX_DEPTH} deep`);
    if (handler) {
      let nameEnd = lt + 1;
      while (nameEnd < gt && !isSpace(xml.charCodeAt(nameEnd))) nameEnd += 1;
      const name = xml.slice(lt + 1, selfClosing && nameEnd === gt ? gt - 1 : nameEnd);
      handler.open(name, new TagAttributes(xml, nameEnd, selfClosing ? gt - 1 : gt));
      if (selfClosing) handler.close(name);
    }
    if (selfClosing) this.depth -= 1;
    return gt + 1;
  }
}

/** Decodes XML's five named references and numeric character references; others stay as written. */
export function decodeReferences(text: string): string {
  if (!text.includes("&")) return text;
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, (whole, ref: string) => {
    if (ref[0] !== "#") return NAMED[ref];
    const code = ref[1] === "x" ? parseInt(ref.slice(2), 16) : parseInt(ref.slice(1), 10);
    return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
  });
}

const NAMED: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };

function isSpace(c: number): boolean {
  return c === 0x20 || c === 0x09 || c === 0x0a || c === 0x0d;
}

function after(xml: string, close: string, from: number, final: boolean): number | typeof NEED_MORE {
  const at = xml.indexOf(close, from);
  if (at < 0 && !final) return NEED_MORE;
  return at < 0 ? xml.length : at + close.length;
}

// The ">" that ends a start tag: the first one outside a quoted attribute value.
function tagEnd(xml: string, from: number): number {
  let quote = 0;
  for (let i = from; i < xml.length; i++) {
    const c = xml.charCodeAt(i);
    if (quote !== 0) {
      if (c === quote) quote = 0;
    } else if (c === QUOTE || c === APOSTROPHE) {
      quote = c;
    } else if (c === GT) {
      return i;
    }
  }
  return xml.length;
}

// A declaration such as <!DOCTYPE …> may hold bracketed inner declarations of its own.
function afterDeclaration(xml: string, from: number, final: boolean): number | typeof NEED_MORE {
  let open = 1;
  for (let i = from; i < xml.length; i++) {
    const c = xml.charCodeAt(i);
    if (c === LT) open += 1;
    else if (c === GT && --open === 0) return i + 1;
  }
  return final ? xml.length : NEED_MORE;
}

function readAttributes(xml: string, start: number, end: number): Map<string, string> {
  const values = new Map<string, string>();
  const pattern = /([^\s=]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;
  const source = xml.slice(start, end);
  for (let match = pattern.exec(source); match !== null; match = pattern.exec(source)) {
    if (!values.has(match[1])) values.set(match[1], decodeReferences(match[2] ?? match[3]));
  }
  return values;
}
