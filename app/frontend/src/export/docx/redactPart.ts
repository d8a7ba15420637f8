// The text of a Word part as one stream, redacted by the shared text masking and written back into
// its runs. A name split over runs with different formatting is found as in the text export; its
// tag goes into the run where the name begins and the rest of the name leaves the other runs.
import { symbolText } from "../../intake/docx/symbolChar";
import { renderRedacted, type MaskRow } from "../../strip/text";
import { alignEdits, type TextEdit } from "./alignEdits";
import { preserveSpace } from "./cleanTree";
import type { XmlElement, XmlText } from "./xmlTree";

/** A piece of the stream: text of a text element, or an element that stands for one character. */
type Piece =
  | { kind: "text"; start: number; node: XmlText; owner: XmlElement }
  | { kind: "atom"; start: number; length: number; el: XmlElement; parent: XmlElement };

interface Stream {
  text: string;
  pieces: Piece[];
}

const TEXT_ELEMENTS = new Set(["w:t", "m:t", "a:t"]);
const PARAGRAPHS = new Set(["w:p", "a:p"]);

/** The part's text laid out as intake reads a Word part: paragraphs, cells and boxes end lines. */
function buildStream(root: XmlElement): Stream {
  const parts: string[] = [];
  const pieces: Piece[] = [];
  let length = 0;
  let lastLineFeed = true;
  const add = (s: string) => {
    if (s === "") return;
    parts.push(s);
    length += s.length;
    lastLineFeed = s.endsWith("\n");
  };
  const breakLine = () => {
    if (!lastLineFeed) add("\n");
  };
  const atom = (el: XmlElement, parent: XmlElement, text: string) => {
    pieces.push({ kind: "atom", start: length, length: text.length, el, parent });
    add(text);
  };
  const walk = (el: XmlElement, parentName: string) => {
    if (TEXT_ELEMENTS.has(el.name)) {
      for (const c of el.children) {
        if (c.type !== "text" || c.text === "") continue;
        pieces.push({ kind: "text", start: length, node: c, owner: el });
        add(c.text);
      }
      return;
    }
    if (el.name === "w:txbxContent") breakLine();
    for (const c of el.children) {
      if (c.type !== "element") continue;
      switch (c.name) {
        case "w:tab":
          if (el.name !== "w:tabs") atom(c, el, "\t");
          continue;
        case "w:ptab":
          atom(c, el, "\t");
          continue;
        case "w:br":
        case "w:cr":
          atom(c, el, "\n");
          continue;
        case "w:noBreakHyphen":
          atom(c, el, "-");
          continue;
        case "w:sym": {
          const ch = symbolText(c.attrs.find(([k]) => k === "w:char")?.[1]);
          if (ch !== null) atom(c, el, ch);
          continue;
        }
      }
      walk(c, el.name);
    }
    if (el.name === "w:txbxContent" || el.name === "w:tc") breakLine();
    else if (PARAGRAPHS.has(el.name)) add("\n");
    void parentName;
  };
  walk(root, "");
  return { text: parts.join(""), pieces };
}

interface NodeOps {
  owner: XmlElement;
  cuts: [number, number][];
  inserts: [number, string][];
}

/**
 * Replaces the rows' occurrences in every text of the part, in place, as `renderRedacted` does over
 * the part's text. Returns the part's text before and after, for the caller's checks.
 */
export function redactPartText(root: XmlElement, rows: readonly MaskRow[]): { before: string; after: string } {
  const stream = buildStream(root);
  const redacted = renderRedacted(stream.text, rows);
  const edits = alignEdits(stream.text, redacted);
  applyToPieces(stream, edits);
  if (edits.length > 0) dropEmptied(root);
  return { before: stream.text, after: redacted };
}

function pieceEnd(p: Piece): number {
  return p.kind === "text" ? p.start + p.node.text.length : p.start + p.length;
}

/** The first piece that ends after `at` (binary search over pieces sorted by start). */
function firstEndingAfter(pieces: readonly Piece[], at: number): number {
  let lo = 0;
  let hi = pieces.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (pieceEnd(pieces[mid]) <= at) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

function applyToPieces(stream: Stream, edits: readonly TextEdit[]): void {
  const { pieces } = stream;
  const ops = new Map<XmlText, NodeOps>();
  const removed = new Map<XmlElement, Set<XmlElement>>();
  const opsOf = (p: Extract<Piece, { kind: "text" }>) => {
    let o = ops.get(p.node);
    if (o === undefined) ops.set(p.node, (o = { owner: p.owner, cuts: [], inserts: [] }));
    return o;
  };
  for (const edit of edits) {
    let target: { piece: Extract<Piece, { kind: "text" }>; at: number } | undefined;
    for (let k = firstEndingAfter(pieces, edit.s); k < pieces.length && pieces[k].start < edit.e; k++) {
      const p = pieces[k];
      const s = Math.max(edit.s, p.start);
      const e = Math.min(edit.e, pieceEnd(p));
      if (p.kind === "atom") {
        let set = removed.get(p.parent);
        if (set === undefined) removed.set(p.parent, (set = new Set()));
        set.add(p.el);
        continue;
      }
      if (target === undefined) target = { piece: p, at: s - p.start };
      opsOf(p).cuts.push([s - p.start, e - p.start]);
    }
    if (edit.insert === "") continue;
    target ??= nearestText(pieces, edit.s);
    if (target !== undefined) opsOf(target.piece).inserts.push([target.at, edit.insert]);
  }
  for (const [node, o] of ops) {
    node.text = rewrite(node.text, o);
    preserveSpace(o.owner);
  }
  for (const [parent, set] of removed) parent.children = parent.children.filter((c) => c.type !== "element" || !set.has(c));
}

/** Where text goes that replaces only layout: the end of the text before it, else the start of the one after. */
function nearestText(pieces: readonly Piece[], at: number): { piece: Extract<Piece, { kind: "text" }>; at: number } | undefined {
  const k = firstEndingAfter(pieces, at);
  for (let i = k - 1; i >= 0; i--) {
    const p = pieces[i];
    if (p.kind === "text") return { piece: p, at: p.node.text.length };
  }
  for (let i = k; i < pieces.length; i++) {
    const p = pieces[i];
    if (p.kind === "text") return { piece: p, at: 0 };
  }
  return undefined;
}

function rewrite(text: string, o: NodeOps): string {
  const cuts = o.cuts.sort((x, y) => x[0] - y[0]);
  const inserts = o.inserts.sort((x, y) => x[0] - y[0]);
  const out: string[] = [];
  let at = 0;
  let ins = 0;
  const insertsUpTo = (limit: number) => {
    while (ins < inserts.length && inserts[ins][0] <= limit) {
      const [pos, str] = inserts[ins++];
      if (pos > at) {
        out.push(text.slice(at, pos));
        at = pos;
      }
      out.push(str);
    }
  };
  for (const [s, e] of cuts) {
    insertsUpTo(s);
    if (s > at) out.push(text.slice(at, s));
    at = Math.max(at, e);
  }
  insertsUpTo(Infinity);
  out.push(text.slice(at));
  return out.join("");
}

/** Text elements and runs that the replacement left with nothing in them go. */
function dropEmptied(el: XmlElement): void {
  el.children = el.children.filter((c) => {
    if (c.type !== "element") return true;
    dropEmptied(c);
    if (TEXT_ELEMENTS.has(c.name)) return c.children.some((t) => t.type !== "text" || t.text !== "");
    if (c.name === "w:r") return c.children.some((k) => k.type !== "element" || k.name !== "w:rPr");
    return true;
  });
}
