// The well-formedness check of a Word part, fed the part's text in pieces so that the whole text never
// has to exist at once. It accepts exactly what fast-xml-parser's validator accepts at its default
// settings (a test holds the two side by side): tags that match and nest, one root element, valid tag
// and attribute names, every attribute with a quoted value and none repeated within a tag,
// well-formed entity and character references. Only the verdict is kept, never a message: the
// validator's message names a line and column, and finding those in a large part costs a list of all
// its lines.

/** A look past the end of the text taken so far; the token it began at is tried again with more. */
const NEED_MORE = Symbol("need more text");

const NAME_START = ":A-Za-z_\\u00C0-\\u00D6\\u00D8-\\u00F6\\u00F8-\\u02FF\\u0370-\\u037D\\u037F-\\u1FFF\\u200C-\\u200D\\u2070-\\u218F\\u2C00-\\u2FEF\\u3001-\\uD7FF\\uF900-\\uFDCF\\uFDF0-\\uFFFD";
const NAME_CHAR = NAME_START + "\\-.\\d\\u00B7\\u0300-\\u036F\\u203F-\\u2040";
const NAME = new RegExp(`^[${NAME_START}][${NAME_CHAR}]*$`);

function isName(text: string): boolean {
  return NAME.test(text);
}

function isWhiteSpace(c: string | undefined): boolean {
  return c === " " || c === "\t" || c === "\n" || c === "\r";
}

/**
 * The check of one part. `feed` takes the text from a position on; it returns how far it got, and
 * the text from there on must be given again, with more after it, in the next call (a tag, comment or
 * reference that runs past the end of what it was given). The last call says `final`.
 */
export class WellFormedCheck {
  /** Whether a fault was found; once found, the rest of the text is passed over. */
  private faulty = false;
  /** Between tags (false) or in the text that follows a tag (true). */
  private inText = false;
  private readonly tags: string[] = [];
  private tagFound = false;
  private reachedRoot = false;
  private started = false;
  /** Position in the part where the validator's own counting starts: after a byte-order mark. */
  private origin = 0;
  private s = "";
  private n = 0;
  private final = false;

  /**
   * Checks `text` from index `from` on, `base` being the position of `text[0]` in the part (the first
   * call starts at position 0). Returns the position in the part up to which the text is checked.
   */
  feed(text: string, base: number, from: number, final: boolean): number {
    if (this.faulty) return base + text.length;
    this.s = text;
    this.n = text.length;
    this.final = final;
    let i = from;
    if (!this.started) {
      if (i >= this.n && !final) return base + i;
      this.started = true;
      // A mark left after the decoder took the first one is passed over; positions count after it.
      if (text[i] === "\uFEFF") i += 1;
      this.origin = base + i;
    }
    // The validator's own position of `text[i]` is `i + offset`.
    const offset = base - this.origin;
    while (i < this.n && !this.faulty) {
      const mark = i;
      try {
        i = this.inText ? this.textStep(i, offset) : this.topStep(i, offset);
      } catch (err) {
        if (err !== NEED_MORE) throw err;
        this.s = "";
        return base + mark;
      }
    }
    this.s = "";
    return base + this.n;
  }

  /** Whether a fault has been found already. */
  get failed(): boolean {
    return this.faulty;
  }

  /** The verdict, once the last piece has been fed. */
  get wellFormed(): boolean {
    return !this.faulty && this.tagFound && this.tags.length === 0;
  }

  private fail(): number {
    this.faulty = true;
    return this.n;
  }

  // The character at `i`, or undefined past the end of the whole text; past the end of the text
  // given so far, the token has to wait for more.
  private at(i: number): string | undefined {
    if (i < this.n) return this.s[i];
    if (!this.final) throw NEED_MORE;
    return undefined;
  }

  // One token outside any tag's text: returns where the next one begins.
  private topStep(i: number, offset: number): number {
    const c = this.s[i];
    if (c === "<" && this.at(i + 1) === "?") {
      return this.readPI(i + 2, offset) + 1;
    }
    if (c !== "<") {
      if (isWhiteSpace(c)) return i + 1;
      return this.fail();
    }
    i += 1;
    if (this.at(i) === "!") return this.readCommentAndCData(i) + 1;
    let closing = false;
    if (this.at(i) === "/") {
      closing = true;
      i += 1;
    }
    const nameStart = i;
    for (; ; i++) {
      const ch = this.at(i);
      if (ch === undefined || ch === ">" || ch === " " || ch === "\t" || ch === "\n" || ch === "\r") break;
    }
    let tagName = this.s.slice(nameStart, i).trim();
    if (tagName[tagName.length - 1] === "/") {
      tagName = tagName.substring(0, tagName.length - 1);
      i -= 1;
    }
    if (!isName(tagName)) return this.fail();

    // Up to the ">" outside quotes that ends the tag.
    const attrStart = i;
    let quote = "";
    let closed = false;
    for (; ; i++) {
      const ch = this.at(i);
      if (ch === undefined) break;
      if (ch === '"' || ch === "'") {
        if (quote === "") quote = ch;
        else if (quote === ch) quote = "";
      } else if (ch === ">" && quote === "") {
        closed = true;
        break;
      }
    }
    if (quote !== "") return this.fail();
    let attrs = this.s.slice(attrStart, i);

    if (attrs[attrs.length - 1] === "/") {
      attrs = attrs.substring(0, attrs.length - 1);
      if (!attributesValid(attrs)) return this.fail();
      this.tagFound = true;
    } else if (closing) {
      if (!closed || attrs.trim().length > 0 || this.tags.length === 0) return this.fail();
      if (this.tags.pop() !== tagName) return this.fail();
      if (this.tags.length === 0) this.reachedRoot = true;
    } else {
      if (!attributesValid(attrs) || this.reachedRoot) return this.fail();
      // A copy of its own: the name outlives the piece of text it was read from.
      this.tags.push((tagName + " ").slice(0, -1));
      this.tagFound = true;
    }
    this.inText = true;
    return i + 1;
  }

  // One token of the text after a tag: returns where the next one begins.
  private textStep(i: number, offset: number): number {
    const c = this.s[i];
    if (c === "<") {
      const next = this.at(i + 1);
      if (next === "!") return this.readCommentAndCData(i + 1) + 1;
      if (next === "?") return this.readPI(i + 1, offset) + 1;
      this.inText = false;
      return i;
    }
    if (c === "&") {
      const after = this.ampersandEnd(i);
      if (after === -1) return this.fail();
      return after + 1;
    }
    if (this.reachedRoot && !isWhiteSpace(c)) return this.fail();
    return i + 1;
  }

  // A processing instruction from `i` (just after "<?" between tags, at the "?" inside text): returns
  // the index of its closing ">", or the end of the text. An XML declaration anywhere but at the very
  // start is a fault.
  private readPI(i: number, offset: number): number {
    const start = i;
    for (; ; i++) {
      const ch = this.at(i);
      if (ch === undefined) return this.n;
      if (ch === "?" || ch === " ") {
        if (i + offset > 5 && this.s.substr(start, i - start) === "xml") return this.fail();
        if (ch === "?" && this.at(i + 1) === ">") return i + 1;
      }
    }
  }

  // A comment, CDATA section or document type declaration from the "!" at `i`: returns the index of
  // its last character, or `i` when the "!" begins none of them.
  private readCommentAndCData(i: number): number {
    // Which of the three it is can depend on how long the whole text is: decided with ten characters.
    this.at(i + 9);
    const s = this.s;
    const length = this.final ? this.n : Infinity;
    if (length > i + 5 && s[i + 1] === "-" && s[i + 2] === "-") {
      for (i += 3; ; i++) {
        if (this.at(i) === undefined) return this.n;
        if (s[i] === "-" && this.at(i + 1) === "-" && this.at(i + 2) === ">") return i + 2;
      }
    }
    if (length > i + 8 && s.startsWith("DOCTYPE", i + 1)) {
      let open = 1;
      for (i += 8; ; i++) {
        const ch = this.at(i);
        if (ch === undefined) return this.n;
        if (ch === "<") open += 1;
        else if (ch === ">" && --open === 0) return i;
      }
    }
    if (length > i + 9 && s.startsWith("[CDATA[", i + 1)) {
      for (i += 8; ; i++) {
        if (this.at(i) === undefined) return this.n;
        if (s[i] === "]" && this.at(i + 1) === "]" && this.at(i + 2) === ">") return i + 2;
      }
    }
    return i;
  }

  // A reference from the "&" at `i`: returns the index of its ";" (or where a name that runs to the
  // end of the text stops), or -1 when it is malformed.
  private ampersandEnd(i: number): number {
    i += 1;
    if (this.at(i) === ";") return -1;
    if (this.at(i) === "#") {
      i += 1;
      let digit = /\d/;
      if (this.at(i) === "x") {
        i += 1;
        digit = /[\da-fA-F]/;
      }
      for (; ; i++) {
        const ch = this.at(i);
        if (ch === undefined) return -1;
        if (ch === ";") return i;
        if (!digit.test(ch)) return -1;
      }
    }
    for (let count = 0; ; i++, count++) {
      const ch = this.at(i);
      if (ch === undefined) return i;
      if (/\w/.test(ch) && count < 20) continue;
      if (ch === ";") return i;
      return -1;
    }
  }
}

// The attributes of one tag: each a name preceded by white space, "=" and a quoted value, no name
// twice. Stray "=" signs with no name before them are passed over, as the validator does.
function attributesValid(attrs: string): boolean {
  const seen = new Set<string>();
  const length = attrs.length;
  let i = 0;
  while (i < length) {
    const tokenStart = i;
    while (i < length && isWhiteSpace(attrs[i])) i++;
    if (i >= length) break;
    if (attrs[i] === "=") {
      i++;
      continue;
    }
    const spaced = i > tokenStart;
    const nameStart = i;
    while (i < length && !isWhiteSpace(attrs[i]) && attrs[i] !== "=") i++;
    const name = attrs.slice(nameStart, i);
    let equals = false;
    let j = i;
    while (j < length && isWhiteSpace(attrs[j])) j++;
    if (j < length && attrs[j] === "=") {
      equals = true;
      i = j + 1;
    }
    let quoted = false;
    let k = i;
    while (k < length && isWhiteSpace(attrs[k])) k++;
    if (k < length && (attrs[k] === '"' || attrs[k] === "'")) {
      const close = attrs.indexOf(attrs[k], k + 1);
      if (close !== -1) {
        quoted = true;
        i = close + 1;
      }
    }
    if (!spaced) return false;
    if (equals && !quoted) return false;
    if (!equals) return false;
    if (!isName(name)) return false;
    if (seen.has(name)) return false;
    seen.add(name);
  }
  return true;
}
