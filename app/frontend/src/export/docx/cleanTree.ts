// The elements of a Word part as the rebuilt document keeps them: tracked changes accepted, and
// everything a reader does not see on the page (comment anchors, hidden runs, field codes, fallback
// copies, alt text, content-control tags, bookmarks, revision ids, authors and dates) left out.
import { choiceUnderstood } from "../../intake/docx/alternateContent";
import { vanishHides } from "../../intake/docx/collectText";
import { drawingBox, vmlBox, type RemovedImage } from "./removedImage";
import { attr, childElements, descendants, element, setAttr, type XmlElement, type XmlNode } from "./xmlTree";

/** What cleaning one part needs to know and gives back. */
export interface CleanContext {
  readonly part: string;
  /** Relationship ids of this part that the rebuilt package keeps. */
  readonly keptRels: ReadonlySet<string>;
  /** Targets of this part's relationships, by id, for the receipt's list of pictures. */
  readonly relTargets: ReadonlyMap<string, string>;
  readonly keepImages: boolean;
  /** Pictures replaced by a box, appended to. */
  readonly removedImages: RemovedImage[];
  /** Gives each new drawing an id of its own within the document. */
  nextDrawingId(): number;
  /** New ids of the document's own styles, by their old ids (see `customStyleIds`). */
  readonly styleIds: ReadonlyMap<string, string>;
}

/** Elements whose `w:val` names a style by its id. */
const STYLE_REFERENCES = new Set(["w:pStyle", "w:rStyle", "w:tblStyle", "w:basedOn", "w:next", "w:link", "w:numStyleLink", "w:styleLink"]);

/**
 * New ids for the styles a document defines for itself: their ids and names are made by whoever
 * wrote it ("ClientOkafor", "Letter to Vos") and are not text a search reads as words, so they are
 * renamed outright; built-in styles keep theirs.
 */
export function customStyleIds(styles: XmlElement | undefined): Map<string, string> {
  const ids = new Map<string, string>();
  if (styles === undefined) return ids;
  for (const style of childElements(styles, "w:style")) {
    const id = attr(style, "w:styleId");
    const custom = attr(style, "w:customStyle");
    if (id !== undefined && custom !== undefined && vanishHides(custom)) ids.set(id, `Custom${ids.size + 1}`);
  }
  return ids;
}

/** Elements left out with everything inside them. */
const DROPPED = new Set([
  // deletions and moves away, accepted
  "w:del", "w:delText", "w:moveFrom", "w:moveFromRangeStart", "w:moveFromRangeEnd", "w:moveToRangeStart", "w:moveToRangeEnd",
  // records of property changes
  "w:rPrChange", "w:pPrChange", "w:sectPrChange", "w:tblPrChange", "w:tcPrChange", "w:trPrChange",
  "w:tblGridChange", "w:tblPrExChange", "w:numberingChange", "w:cellIns", "w:cellDel", "w:cellMerge",
  "w:customXmlInsRangeStart", "w:customXmlInsRangeEnd", "w:customXmlDelRangeStart", "w:customXmlDelRangeEnd",
  "w:customXmlMoveFromRangeStart", "w:customXmlMoveFromRangeEnd", "w:customXmlMoveToRangeStart", "w:customXmlMoveToRangeEnd",
  // comment anchors
  "w:commentRangeStart", "w:commentRangeEnd", "w:commentReference", "w:annotationRef",
  // bookmarks, editing permissions (they name users), proofing marks
  "w:bookmarkStart", "w:bookmarkEnd", "w:permStart", "w:permEnd", "w:proofErr", "w:rsid", "w:rsids",
  // field codes (the displayed result stays)
  "w:instrText", "w:delInstrText", "w:fldChar",
  // content-control labels, data bindings, their glossary placeholders and unchosen list entries
  "w:tag", "w:alias", "w:dataBinding", "w15:dataBinding", "w:placeholder", "w:showingPlcHdr", "w:listItem",
  // other names of a style
  "w:aliases",
  // a table's alt text
  "w:tblCaption", "w:tblDescription",
  // smart-tag and inline custom XML properties
  "w:smartTagPr", "w:customXmlPr",
  // content that lives in parts the package leaves out
  "w:altChunk", "w:subDoc", "w:control",
  // picture hyperlinks
  "a:hlinkClick", "a:hlinkHover", "a:hlinkMouseOver",
]);

/** Elements replaced by their content: insertions and moves here accepted, links reduced to their text. */
const UNWRAPPED = new Set(["w:ins", "w:moveTo", "w:hyperlink", "w:fldSimple", "w:smartTag", "w:customXml"]);

/** Attributes that name people, date edits or identify the editing session. */
function droppedAttribute(name: string): boolean {
  const local = name.slice(name.indexOf(":") + 1);
  return (
    local.startsWith("rsid") ||
    name === "w:author" || name === "w:date" || name === "w:initials" || name === "w16du:dateUtc" ||
    name === "w14:paraId" || name === "w14:textId" ||
    name === "descr" || name === "title" || name === "o:title" || name === "alt" || name === "o:alt" ||
    name === "o:href" || name === "href"
  );
}

/** Where a field stands in the runs being walked: inside its instruction, or in its shown result. */
type FieldPhase = "code" | "result";

export function cleanPart(root: XmlElement, ctx: CleanContext): XmlElement {
  const fields: FieldPhase[] = [];
  const cleaned = cleanElement(root, ctx, fields);
  return cleaned ?? element(root.name, root.attrs);
}

function inFieldCode(fields: readonly FieldPhase[]): boolean {
  return fields.includes("code");
}

function cleanChildren(nodes: readonly XmlNode[], ctx: CleanContext, fields: FieldPhase[]): XmlNode[] {
  const out: XmlNode[] = [];
  for (const node of nodes) {
    if (node.type === "text") {
      out.push(node);
      continue;
    }
    const result = cleanNode(node, ctx, fields);
    if (result === null) continue;
    if (Array.isArray(result)) out.push(...result);
    else out.push(result);
  }
  return out;
}

/** One element: itself rewritten, its content in its place, or nothing. */
function cleanNode(el: XmlElement, ctx: CleanContext, fields: FieldPhase[]): XmlNode | XmlNode[] | null {
  const name = el.name;
  if (DROPPED.has(name)) return null;
  if (UNWRAPPED.has(name)) return cleanChildren(el.children, ctx, fields);
  switch (name) {
    case "w:r":
      return cleanRun(el, ctx, fields);
    case "w:tr":
      // A row deleted with its changes tracked goes, as accepting the deletion would take it.
      if (childElements(el, "w:trPr").some((pr) => childElements(pr, "w:del").length > 0)) return null;
      break;
    case "mc:AlternateContent":
      return cleanAlternate(el, ctx, fields);
    case "w:drawing":
      if (!keepsDrawing(el, ctx)) return removeDrawing(el, ctx);
      break;
    case "w:pict":
    case "w:object":
      if (!keepsPict(el, ctx)) return removePict(el, ctx);
      break;
  }
  return cleanElement(el, ctx, fields);
}

function cleanElement(el: XmlElement, ctx: CleanContext, fields: FieldPhase[]): XmlElement {
  const attrs = el.attrs.filter(([k, v]) => !droppedAttribute(k) && !(k.startsWith("r:") && !ctx.keptRels.has(v)));
  if (el.name === "wp:docPr" || el.name.endsWith(":cNvPr")) {
    // A picture's name is often its file name; its number is all a reader needs.
    const id = attr(el, "id") ?? "0";
    const at = attrs.findIndex(([k]) => k === "name");
    if (at >= 0) attrs[at] = ["name", `Shape ${id}`];
  }
  const out: XmlElement = { type: "element", name: el.name, attrs, children: cleanChildren(el.children, ctx, fields) };
  renameStyles(out, ctx.styleIds);
  return out;
}

function renameStyles(el: XmlElement, ids: ReadonlyMap<string, string>): void {
  if (ids.size === 0) return;
  const renamed = (key: string) => {
    const old = attr(el, key);
    const fresh = old === undefined ? undefined : ids.get(old);
    if (fresh !== undefined) setAttr(el, key, fresh);
    return fresh;
  };
  if (STYLE_REFERENCES.has(el.name)) renamed("w:val");
  else if (el.name === "w:style") {
    const fresh = renamed("w:styleId");
    if (fresh !== undefined) for (const name of childElements(el, "w:name")) setAttr(name, "w:val", `Custom style ${fresh.slice(6)}`);
  }
}

function hidesRun(run: XmlElement): boolean {
  for (const pr of childElements(run, "w:rPr")) {
    for (const mark of childElements(pr)) {
      if ((mark.name === "w:vanish" || mark.name === "w:webHidden") && vanishHides(attr(mark, "w:val"))) return true;
    }
  }
  return false;
}

/**
 * A run: left out when formatted as hidden; otherwise its field characters move the field state on,
 * and what it holds inside a field's code goes.
 */
function cleanRun(run: XmlElement, ctx: CleanContext, fields: FieldPhase[]): XmlElement | null {
  if (hidesRun(run)) return null;
  const children: XmlNode[] = [];
  for (const child of run.children) {
    if (child.type === "element" && child.name === "w:fldChar") {
      const type = attr(child, "w:fldCharType");
      if (type === "begin") fields.push("code");
      else if (type === "separate" && fields.length > 0) fields[fields.length - 1] = "result";
      else if (type === "end") fields.pop();
      continue;
    }
    if (child.type === "element" && child.name === "w:rPr") {
      children.push(cleanElement(child, ctx, fields));
      continue;
    }
    if (inFieldCode(fields)) continue;
    if (child.type === "text") children.push(child);
    else {
      const result = cleanNode(child, ctx, fields);
      if (result === null) continue;
      if (Array.isArray(result)) children.push(...result);
      else children.push(result);
    }
  }
  if (!children.some((c) => c.type === "element" && c.name !== "w:rPr")) return null;
  return { type: "element", name: "w:r", attrs: run.attrs.filter(([k]) => !droppedAttribute(k)), children };
}

/**
 * Alternate content keeps the one branch intake's walker reads (the first choice it understands or
 * the fallback, whichever comes first; else the first branch): a choice stays a choice, a fallback
 * read in place of the choices takes the alternate content's place.
 */
function cleanAlternate(el: XmlElement, ctx: CleanContext, fields: FieldPhase[]): XmlNode | XmlNode[] | null {
  const branches = childElements(el).filter((b) => b.name === "mc:Choice" || b.name === "mc:Fallback");
  const chosen = branches.find((b) => b.name === "mc:Fallback" || choiceUnderstood(attr(b, "Requires"))) ?? branches[0];
  if (chosen === undefined) return null;
  const content = cleanChildren(chosen.children, ctx, fields);
  if (chosen.name === "mc:Fallback") return content;
  return {
    type: "element",
    name: el.name,
    attrs: el.attrs,
    children: [{ type: "element", name: chosen.name, attrs: chosen.attrs, children: content }],
  };
}

/** Relationship ids an element's subtree refers to. */
function referencedRels(el: XmlElement): string[] {
  const ids: string[] = [];
  for (const d of descendants(el)) for (const [k, v] of d.attrs) if (k.startsWith("r:")) ids.push(v);
  return ids;
}

function refersToPicture(el: XmlElement): boolean {
  for (const d of descendants(el)) if (d.name === "a:blip" || d.name === "v:imagedata" || d.name === "o:OLEObject") return true;
  return false;
}

/** A drawing stays when it holds no picture (or pictures are kept) and every part it needs is kept. */
function keepsDrawing(el: XmlElement, ctx: CleanContext): boolean {
  if (!ctx.keepImages && refersToPicture(el)) return false;
  return referencedRels(el).every((id) => ctx.keptRels.has(id));
}

function keepsPict(el: XmlElement, ctx: CleanContext): boolean {
  if (el.name === "w:object") return false;
  return keepsDrawing(el, ctx);
}

function mediaOf(el: XmlElement, ctx: CleanContext): string[] {
  return referencedRels(el)
    .map((id) => ctx.relTargets.get(id))
    .filter((t): t is string => t !== undefined);
}

function removeDrawing(el: XmlElement, ctx: CleanContext): XmlElement {
  let cx = 0;
  let cy = 0;
  for (const d of descendants(el)) {
    if (d.name === "wp:extent") {
      cx = Number(attr(d, "cx")) || 0;
      cy = Number(attr(d, "cy")) || 0;
      break;
    }
  }
  ctx.removedImages.push({ part: ctx.part, media: mediaOf(el, ctx), cx, cy });
  return drawingBox(cx, cy, ctx.nextDrawingId());
}

const PT_EMU = 12700;

function removePict(el: XmlElement, ctx: CleanContext): XmlElement {
  let style: string | undefined;
  for (const d of descendants(el)) {
    if (d.name.startsWith("v:") && attr(d, "style") !== undefined) {
      style = attr(d, "style");
      break;
    }
  }
  const size = (key: string) => {
    const m = new RegExp(`(?:^|;)\\s*${key}\\s*:\\s*([\\d.]+)pt`).exec(style ?? "");
    return m ? Math.round(Number(m[1]) * PT_EMU) : 0;
  };
  ctx.removedImages.push({ part: ctx.part, media: mediaOf(el, ctx), cx: size("width"), cy: size("height") });
  // Only the box's size and place are taken from the old shape.
  const kept = (style ?? "")
    .split(";")
    .filter((decl) => /^\s*(width|height|position|margin-left|margin-top|left|top|z-index|mso-position-[a-z-]+|mso-wrap-[a-z-]+)\s*:/.test(decl))
    .join(";");
  return vmlBox(kept === "" ? undefined : kept);
}

/** Sets `xml:space="preserve"` on a text element whose text now starts or ends with white space. */
export function preserveSpace(t: XmlElement): void {
  setAttr(t, "xml:space", "preserve");
}
