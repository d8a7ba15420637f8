import type { DocxItem, DocxItemKind } from "../walkTypes";
import { attributeOf, childrenOf, elementName, type XmlNode } from "./xmlTree";

/** An item as a part walk collects it: no `part` yet, and `kind` only when the content sets one. */
export type PartItem = Omit<DocxItem, "part" | "kind" | "sep"> & {
  kind?: DocxItemKind;
  /** Layout since the previous item of the same walk ("" within a paragraph). */
  sep: string;
};

/** Flags an element hands down to its subtree. */
export interface WalkFlags {
  readonly kind?: "deleted" | "inserted";
  readonly author?: string;
  readonly hidden?: true;
}

/** Layout seen since the last item; one cursor is shared by a whole walk. */
export interface LayoutCursor {
  pending: string;
}

/** The state `collectText` passes down: each element's children get a copy, so nothing leaks to siblings. */
export interface WalkState {
  readonly capture: boolean;
  readonly flags: WalkFlags;
  readonly layout: LayoutCursor;
  /** Name of the element whose children are being walked. */
  readonly parent?: string;
}

/** A fresh state for the top of a part: capture as given, no flags, no layout pending. */
export function initialState(capture: boolean): WalkState {
  return { capture, flags: {}, layout: { pending: "" } };
}

const TEXT_ELEMENTS = new Set(["w:t", "w:delText", "a:t", "vt:lpwstr", "vt:lpstr"]);
const PICTURE_ELEMENTS = new Set(["wp:docPr", "a:cNvPr", "pic:cNvPr"]);
const PARAGRAPHS = new Set(["w:p", "a:p"]);
const LINE_BREAKS = new Set(["w:br", "w:cr", "a:br"]);

/**
 * Walks nodes in document order and appends the items they yield to `out`: text nodes while capture
 * is on, alt text of picture elements always. Tracked changes, hidden runs and text elements change
 * the state for their subtree only.
 */
export function collectText(nodes: readonly XmlNode[], state: WalkState, out: PartItem[]): void {
  for (const node of nodes) {
    const name = elementName(node);
    if (name === undefined) {
      if (state.capture) emit(out, state.layout, { ...state.flags, text: String((node as { "#text": unknown })["#text"]) });
      continue;
    }
    if (PICTURE_ELEMENTS.has(name)) {
      const text = [attributeOf(node, "title"), attributeOf(node, "descr")].filter((v) => v !== undefined && v !== "").join(" — ");
      if (text !== "") emit(out, state.layout, { kind: "alt-text", text });
    }

    const children = childrenOf(node, name);
    let flags = state.flags;
    let capture = state.capture;
    if (name === "w:del" || name === "w:ins") {
      const author = attributeOf(node, "w:author");
      flags = { ...flags, kind: name === "w:del" ? "deleted" : "inserted", ...(author ? { author } : {}) };
    } else if (name === "w:r" && isHiddenRun(children)) {
      flags = { ...flags, hidden: true };
    } else if (TEXT_ELEMENTS.has(name)) {
      capture = true;
    } else if (LINE_BREAKS.has(name)) {
      state.layout.pending += "\n";
    } else if (name === "w:tab" && state.parent !== "w:tabs") {
      // A w:tab under w:tabs defines a tab stop; only one inside a run stands for a tab character.
      state.layout.pending += "\t";
    }
    if (children.length > 0) collectText(children, { capture, flags, layout: state.layout, parent: name }, out);

    if (PARAGRAPHS.has(name)) state.layout.pending += "\n";
    else if (name === "w:tc" && !state.layout.pending.endsWith("\n")) state.layout.pending += "\n";
  }
}

function emit(out: PartItem[], layout: LayoutCursor, item: Omit<PartItem, "sep">): void {
  out.push({ ...item, sep: layout.pending });
  layout.pending = "";
}

/**
 * Whether a run is formatted as hidden: some direct `w:rPr` child holds a direct `w:vanish` child whose
 * `w:val` is missing or anything but exactly "false" or "0". Hiding by style is not seen.
 */
export function isHiddenRun(children: readonly XmlNode[]): boolean {
  for (const props of children) {
    if (elementName(props) !== "w:rPr") continue;
    for (const prop of childrenOf(props, "w:rPr")) {
      if (elementName(prop) !== "w:vanish") continue;
      const value = attributeOf(prop, "w:val");
      if (value !== "false" && value !== "0") return true;
    }
  }
  return false;
}
