import type { DocxItem, DocxItemKind } from "../walkTypes";
import { choiceUnderstood } from "./alternateContent";
import { symbolText } from "./symbolChar";
import { forgetLastMatch, ownCopy } from "./ownCopy";
import { decodeReferences, scanXml, type TagAttributes, type XmlHandler } from "./xmlScan";

/** An item as a part walk collects it: `part` and `kind` only when the walk was told the part's. */
export type PartItem = Omit<DocxItem, "part" | "kind" | "sep"> & {
  part?: string;
  kind?: DocxItemKind;
  /** Layout since the previous item of the same walk ("" within a paragraph). */
  sep: string;
};

/** A comment as the comment walk yields it. */
export interface CommentItem {
  kind: "comment";
  author: string;
  text: string;
}

/** What one part gave: its items, and how many symbol-font glyphs could not be read as text. */
export interface PartRead<T> {
  items: T[];
  unreadSymbols: number;
}

/** Flags an element hands down to its subtree. */
interface WalkFlags {
  readonly kind?: "deleted" | "inserted";
  readonly author?: string;
}

/** One open element and the state its children are walked with. */
interface Frame {
  readonly name: string;
  capture: boolean;
  flags: WalkFlags;
  /** Nothing under this element is read: a branch of alternate content that was not chosen. */
  readonly skip: boolean;
  /** On a run: where its items begin in the list being filled, and whether it is formatted as hidden. */
  runStart?: number;
  hidden?: boolean;
  /** On mc:AlternateContent: whether a branch was read, and a branch kept in case none is. */
  branchRead?: boolean;
  held?: HeldBranch;
  /** On a branch being kept aside: the list and layout to go back to when it ends. */
  aside?: { out: PartItem[]; pending: LayoutState };
  /** On a comment, in the comment walk: its author. */
  commentAuthor?: string;
}

interface HeldBranch {
  items: PartItem[];
  pendingAfter: LayoutState;
}

/** Alt text carries no flags of the content around it. */
const ALT_TEXT = Symbol("alt-text");

const TEXT_ELEMENTS = new Set(["w:t", "w:delText", "a:t", "vt:lpwstr", "vt:lpstr", "m:t"]);
const PICTURE_ELEMENTS = new Set(["wp:docPr", "a:cNvPr", "pic:cNvPr"]);
const PARAGRAPHS = new Set(["w:p", "a:p"]);
const LINE_BREAKS = new Set(["w:br", "w:cr", "a:br"]);

/** A walk that is fed a part's markup by a scan, and gives what it collected once the scan ends. */
export interface PartCollector<T> {
  readonly handler: XmlHandler;
  /** Ends the walk and gives its items. */
  finish(): PartRead<T>;
}

/**
 * The items of one XML part, in document order: with `captureAll` every text node, else only text
 * inside the text elements, plus alt text and the characters Word stores as elements of their own.
 * Tracked changes, hidden runs and text elements change what is read for their subtree only; of
 * alternate content exactly one branch is read. Throws `XmlParseError` (nesting deeper than 100).
 */
export function collectText(xml: string, captureAll: boolean): PartRead<PartItem> {
  const walk = new PartWalker(captureAll, false);
  scanXml(xml, walk);
  walk.finishWalk();
  return { items: walk.out, unreadSymbols: walk.unreadSymbols };
}

/** The part a walk reads, whose name and kind its items take, blank items left out. */
export interface PartStamp {
  readonly part: string;
  readonly kind: DocxItemKind;
}

/**
 * As `collectText`, with the items finished as the document walk keeps them: each carries the part's
 * name, its own kind or else the part's, and blank items are left out. A blank item still stands
 * between its neighbours: its layout, and its white space when that counts as document text, pass
 * to the next item so the words either side stay apart. Items are appended to `into` when given.
 */
export function collectPartItems(xml: string, captureAll: boolean, stamp: PartStamp, into: DocxItem[] = []): PartRead<DocxItem> {
  const collector = partCollector(captureAll, stamp, into);
  scanXml(xml, collector.handler);
  return collector.finish();
}

/** The walk of `collectPartItems`, for a scan that feeds it the part in pieces. */
export function partCollector(captureAll: boolean, stamp: PartStamp, into: DocxItem[] = []): PartCollector<DocxItem> {
  const walk = new PartWalker(captureAll, false, stamp);
  walk.out = into as PartItem[];
  return {
    handler: walk,
    finish() {
      walk.finishWalk();
      return { items: walk.out as DocxItem[], unreadSymbols: walk.unreadSymbols };
    },
  };
}

/**
 * One item per `w:comment` not inside another, in document order, with its author ("unknown" when
 * unnamed) and its text: everything its children yield, joined by the layout between them.
 */
export function collectComments(xml: string): PartRead<CommentItem> {
  const collector = commentCollector();
  scanXml(xml, collector.handler);
  return collector.finish();
}

/** The walk of `collectComments`, for a scan that feeds it the part in pieces. */
export function commentCollector(): PartCollector<CommentItem> {
  const walk = new PartWalker(false, true);
  return {
    handler: walk,
    finish() {
      forgetLastMatch();
      return { items: walk.comments, unreadSymbols: walk.unreadSymbols };
    },
  };
}

/** Items whose texts are gathered into one string: small enough that text outside Latin-1 in one of
 * them widens only its neighbours, large enough that the gathered strings cost little each. */
const GATHERED = 256;

/**
 * Texts shorter than this are not cut from a gathered string: a piece that short is a string of its
 * own anyway, and the same short piece (a letter, a syllable, a space) recurs all through a document
 * written in tiny runs, so one string serves every item that holds it.
 */
const SHORT = 12;
/** How many different short texts one walk shares; past that, each item keeps its own. */
const SHARED_SHORT_TEXTS = 1 << 16;

/**
 * Gives the texts of `items` strings of their own, so that the piece of the part they were cut from
 * can go: the longer texts are joined into one string and each item takes its piece of that (one
 * string per item would cost more than its text in headers); short texts are shared through `shared`.
 */
function gatherTexts(items: readonly { text: string }[], shared: Map<string, string>): void {
  if (items.length === 0) return;
  const texts: string[] = [];
  for (const item of items) {
    const text = item.text;
    if (text.length > SHORT) {
      texts.push(text);
      continue;
    }
    let own = shared.get(text);
    if (own === undefined) {
      own = ownCopy(text);
      if (shared.size < SHARED_SHORT_TEXTS) shared.set(own, own);
    }
    item.text = own;
  }
  if (texts.length > 0) {
    // One fresh copy of all the pieces; slices of it hold that copy, not the part. Joining a single
    // piece would give back the piece itself.
    const gathered = texts.length === 1 ? ownCopy(texts[0]) : texts.join("");
    let at = 0;
    for (const item of items) {
      const length = item.text.length;
      if (length <= SHORT) continue;
      item.text = gathered.slice(at, at + length);
      at += length;
    }
  }
  forgetLastMatch();
}

/**
 * Text built by many small additions: a part of empty paragraphs or tabs adds a character at a time,
 * and a string grown by one join per character is a chain of joins costing dozens of bytes a
 * character. Additions are listed and joined a thousand at a time instead.
 */
class LayoutText {
  private joined = "";
  private parts: string[] = [];
  private lineFeedLast = false;

  add(text: string): void {
    if (text === "") return;
    this.parts.push(text);
    this.lineFeedLast = text.endsWith("\n");
    if (this.parts.length >= 1024) this.join();
  }

  clear(): void {
    this.restore({ text: "", lineFeedLast: false });
  }

  text(): string {
    this.join();
    return this.joined;
  }

  endsWithLineFeed(): boolean {
    return this.lineFeedLast;
  }

  /** The layout so far, to be put back later. */
  state(): LayoutState {
    return { text: this.text(), lineFeedLast: this.lineFeedLast };
  }

  restore(state: LayoutState): void {
    this.joined = state.text;
    this.parts = [];
    this.lineFeedLast = state.lineFeedLast;
  }

  private join(): void {
    if (this.parts.length === 0) return;
    this.joined += this.parts.join("");
    this.parts = [];
  }
}

interface LayoutState {
  readonly text: string;
  readonly lineFeedLast: boolean;
}

/** Whether a `w:vanish` with this `w:val` hides its run: anything but exactly "false" or "0" does. */
export function vanishHides(value: string | undefined): boolean {
  return value !== "false" && value !== "0";
}

/**
 * Plain body text is held as few items as the reader can tell apart: neighbouring pieces of one
 * paragraph with nothing between them (no layout, no change, no hidden run, no alt text) are one item,
 * since every reader of the items sees only their kinds, their flags and the text they join to. A part
 * written in tiny runs, or in bare text elements, would otherwise cost an object per few letters.
 */
function joinable(item: PartItem): boolean {
  return item.kind === "body" && item.hidden === undefined && item.author === undefined;
}

/** Pieces joined into one text at a time, so the pieces still cut from the part stay few. */
const JOINED_AT_ONCE = 1024;

/** The last item of a walk with the pieces joined onto it, its text not yet rewritten. */
class JoinedTail {
  private readonly chunks: string[] = [];
  private pieces: string[];

  constructor(readonly item: PartItem) {
    this.pieces = [item.text];
  }

  add(text: string): void {
    this.pieces.push(text);
    if (this.pieces.length >= JOINED_AT_ONCE) {
      this.chunks.push(this.pieces.join(""));
      this.pieces = [];
    }
  }

  /** Gives the item its whole text, a string of its own (a join of two or more pieces is a fresh copy). */
  finish(): void {
    if (this.chunks.length === 0 && this.pieces.length === 1) return;
    if (this.pieces.length > 0) this.chunks.push(this.pieces.join(""));
    this.item.text = this.chunks.length === 1 ? this.chunks[0] : this.chunks.join("");
  }
}

class PartWalker implements XmlHandler {
  out: PartItem[] = [];
  /** The item later plain pieces are joined onto, while it is still the last one of its list. */
  private tail?: JoinedTail;
  /** How many runs are open: a run formatted as hidden marks its items only as it ends. */
  private openRuns = 0;
  /** Items whose text is still a piece of the part's text, gathered every few hundred. */
  private ungathered: PartItem[] = [];
  private readonly shortTexts = new Map<string, string>();
  readonly comments: CommentItem[] = [];
  unreadSymbols = 0;
  /** Layout since the last item: read and replaced whole, added to piece by piece. */
  private readonly layout = new LayoutText();
  /** A text box has just ended its last line; the paragraph anchoring it need not end another. */
  private lineEndedByBox = false;
  private readonly stack: Frame[];

  constructor(
    captureAll: boolean,
    private readonly commentWalk: boolean,
    private readonly stamp?: PartStamp,
  ) {
    // Outside a comment, the comment walk reads nothing.
    this.stack = [{ name: "", capture: captureAll, flags: {}, skip: commentWalk }];
  }

  open(name: string, attributes: TagAttributes): void {
    const parent = this.stack[this.stack.length - 1];
    if (this.commentWalk && parent.skip && name === "w:comment" && !this.insideComment()) {
      this.out = [];
      this.layout.clear();
      this.stack.push({ name, capture: false, flags: {}, skip: false, commentAuthor: ownCopy(attributes.get("w:author") || "unknown") });
      return;
    }
    if (parent.skip) {
      this.stack.push({ name, capture: false, flags: {}, skip: true });
      return;
    }

    if (PICTURE_ELEMENTS.has(name)) {
      const text = [attributes.get("title"), attributes.get("descr")].filter((v) => v !== undefined && v !== "").join(" — ");
      if (text !== "") this.emit(text, ALT_TEXT);
    }

    const { flags } = parent;
    const frame: Frame = { name, capture: parent.capture, flags, skip: false };
    switch (name) {
      case "w:del":
      case "w:ins": {
        const author = attributes.get("w:author");
        frame.flags = { ...flags, kind: name === "w:del" ? "deleted" : "inserted", ...(author ? { author: ownCopy(author) } : {}) };
        break;
      }
      case "w:r":
        frame.runStart = this.out.length;
        this.openRuns += 1;
        break;
      case "w:vanish":
        // Only a w:vanish among the direct children of the run's own properties hides it.
        if (parent.name === "w:rPr" && vanishHides(attributes.get("w:val"))) {
          const run = this.stack[this.stack.length - 2];
          if (run?.name === "w:r") run.hidden = true;
        }
        break;
      case "w:tab":
        // A w:tab under w:tabs defines a tab stop; only one inside a run stands for a tab character.
        if (parent.name !== "w:tabs") this.layout.add("\t");
        break;
      case "w:ptab":
        this.layout.add("\t");
        break;
      case "w:noBreakHyphen":
        // Read as a plain hyphen, so a double-barrelled name is one word for every later search.
        this.emit("-", flags);
        break;
      case "w:sym": {
        const text = symbolText(attributes.get("w:char"));
        if (text === null) this.unreadSymbols += 1;
        else this.emit(text, flags);
        break;
      }
      case "w:txbxContent":
        // A text box's paragraphs stand apart from the paragraph that anchors the box.
        this.breakLine();
        break;
      case "mc:AlternateContent":
        frame.branchRead = false;
        break;
      case "mc:Choice":
      case "mc:Fallback":
        return this.openBranch(frame, parent, name === "mc:Fallback" || choiceUnderstood(attributes.get("Requires")));
      default:
        if (TEXT_ELEMENTS.has(name)) frame.capture = true;
        else if (LINE_BREAKS.has(name)) this.layout.add("\n");
    }
    this.stack.push(frame);
  }

  close(_name: string): void {
    const frame = this.stack.pop();
    if (frame === undefined || this.stack.length === 0) return;
    if (frame.commentAuthor !== undefined) {
      const text = this.out.map((item, i) => (i === 0 ? item.text : item.sep + item.text)).join("");
      // A comment of one piece would otherwise be that piece of the part's text.
      this.comments.push({ kind: "comment", author: frame.commentAuthor, text: ownCopy(text) });
      this.out = [];
      return;
    }
    if (frame.skip) return;
    if (frame.aside !== undefined) {
      // A branch kept aside: its items wait on the alternate content, and its layout is undone.
      const owner = this.stack[this.stack.length - 1];
      owner.held = { items: this.out, pendingAfter: this.layout.state() };
      this.out = frame.aside.out;
      this.layout.restore(frame.aside.pending);
      return;
    }
    if (frame.branchRead === false && frame.held !== undefined) {
      // No branch could be read as such: the one kept aside is better than losing the content.
      for (const item of frame.held.items) this.out.push(item);
      this.layout.restore(frame.held.pendingAfter);
    }
    if (frame.runStart !== undefined) {
      this.openRuns -= 1;
      if (frame.hidden) {
        for (let i = frame.runStart; i < this.out.length; i++) {
          if (this.out[i].kind !== "alt-text") this.out[i].hidden = true;
        }
      } else if (this.openRuns === 0) {
        // Its flags are final now: its plain pieces may join the item before them.
        this.joinFrom(frame.runStart);
      }
    }
    if (frame.name === "w:txbxContent") {
      this.breakLine();
      this.lineEndedByBox = true;
    } else if (PARAGRAPHS.has(frame.name)) {
      if (!this.lineEndedByBox) this.layout.add("\n");
      this.lineEndedByBox = false;
    } else if (frame.name === "w:tc") {
      this.breakLine();
    }
  }

  text(text: string, cdata: boolean): void {
    if (!this.wantsText()) return;
    this.emit(cdata ? text : decodeReferences(text), this.stack[this.stack.length - 1].flags);
  }

  wantsText(): boolean {
    const top = this.stack[this.stack.length - 1];
    return !top.skip && top.capture;
  }

  /** Ends the walk's texts: the item pieces were being joined onto gets its text, and every text is gathered. */
  finishWalk(): void {
    // Only here: ending a join midway would copy its text again when the next piece joins it.
    this.tail?.finish();
    this.tail = undefined;
    this.finishTexts();
  }

  /** Gives the texts not yet gathered strings of their own. */
  finishTexts(): void {
    gatherTexts(this.ungathered, this.shortTexts);
    this.ungathered = [];
  }

  private openBranch(frame: Frame, parent: Frame, readable: boolean): void {
    if (parent.name !== "mc:AlternateContent") {
      this.stack.push(frame);
      return;
    }
    if (!parent.branchRead && readable) {
      parent.branchRead = true;
      parent.held = undefined;
      this.stack.push(frame);
    } else if (!parent.branchRead && parent.held === undefined) {
      // The first branch we cannot vouch for is read aside, in case no other branch follows.
      this.stack.push({ ...frame, aside: { out: this.out, pending: this.layout.state() } });
      this.out = [];
    } else {
      this.stack.push({ ...frame, skip: true });
    }
  }

  private emit(text: string, flags: WalkFlags | typeof ALT_TEXT): void {
    const sep = this.layout.text();
    this.lineEndedByBox = false;
    const kind = flags === ALT_TEXT ? "alt-text" : (flags.kind ?? this.stamp?.kind);
    if (this.stamp !== undefined && !/\S/.test(text)) {
      // Left out, but its layout (and its spaces, in the document text) go on to the next item.
      if (kind === "body" || kind === "inserted") this.layout.add(text);
      return;
    }
    this.layout.clear();
    // One object per item, built once: a part can hold hundreds of thousands of them.
    // The text is still a piece of the part's text until the walk gathers it (see `gatherTexts`);
    // the layout may hold white space cut from the part too, and gets a copy of its own now.
    const layout = ownCopy(sep);
    const item: PartItem =
      this.stamp !== undefined ? { part: this.stamp.part, kind, text, sep: layout } : kind !== undefined ? { kind, text, sep: layout } : { text, sep: layout };
    if (flags !== ALT_TEXT && flags.author !== undefined) item.author = flags.author;
    // Outside any run nothing can flag the piece later: it joins the item before it at once.
    if (this.openRuns === 0 && this.joinOnto(item)) return;
    this.out.push(item);
    // The comment walk keeps none of its items: each comment's text is joined afresh as it ends.
    if (this.commentWalk) return;
    this.ungathered.push(item);
    if (this.ungathered.length >= GATHERED) this.finishTexts();
  }

  /** Joins the plain pieces from `start` on onto the item before each, where the reader cannot tell. */
  private joinFrom(start: number): void {
    const out = this.out;
    let kept = Math.min(start, out.length);
    for (let i = kept; i < out.length; i++) {
      const item = out[i];
      if (!this.joinOnto(item, kept)) out[kept++] = item;
    }
    out.length = kept;
  }

  /**
   * Joins `item` onto the item at `end - 1` of the current list (its last by default) when both are
   * plain body text with no layout between them; says whether it did.
   */
  private joinOnto(item: PartItem, end = this.out.length): boolean {
    if (this.stamp === undefined || this.commentWalk) return false;
    const before = this.out[end - 1];
    if (before === undefined || item.sep !== "" || !joinable(item) || !joinable(before) || before.part !== item.part) return false;
    if (this.tail?.item !== before) {
      this.tail?.finish();
      this.tail = new JoinedTail(before);
    }
    this.tail.add(item.text);
    return true;
  }

  private breakLine(): void {
    if (!this.layout.endsWithLineFeed()) this.layout.add("\n");
  }

  private insideComment(): boolean {
    return this.stack.some((frame) => frame.commentAuthor !== undefined);
  }
}
