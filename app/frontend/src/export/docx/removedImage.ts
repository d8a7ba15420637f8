// What stands in a rebuilt document where a picture was: a plain grey box of the picture's size that
// says so. A picture can hold a name, a signature or a face that no text search sees.
import { element, textNode, type XmlElement } from "./xmlTree";

/** The words the box shows. */
export const IMAGE_REMOVED = "image removed";

/** A picture left out of the rebuilt document, as the receipt lists it. */
export interface RemovedImage {
  /** The part it stood in, such as "word/document.xml". */
  readonly part: string;
  /** Its media part(s), when the picture named them. */
  readonly media: readonly string[];
  /** Its size in EMU (914,400 a inch), 0 when unknown. */
  readonly cx: number;
  readonly cy: number;
}

const NS = {
  mc: "http://schemas.openxmlformats.org/markup-compatibility/2006",
  wp: "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
  a: "http://schemas.openxmlformats.org/drawingml/2006/main",
  wps: "http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
  v: "urn:schemas-microsoft-com:vml",
};

const GREY = "BFBFBF";
/** A box whose size the picture did not say: one inch by three quarters. */
const DEFAULT_CX = 914400;
const DEFAULT_CY = 685800;

function boxParagraph(): XmlElement {
  return element("w:p", [], [
    element("w:pPr", [], [element("w:jc", [["w:val", "center"]])]),
    element("w:r", [], [element("w:t", [], [textNode(IMAGE_REMOVED)])]),
  ]);
}

/** A DrawingML grey box of the given size, inline, as the content of a w:drawing's place in a run. */
export function drawingBox(cx: number, cy: number, id: number): XmlElement {
  const w = String(cx > 0 ? cx : DEFAULT_CX);
  const h = String(cy > 0 ? cy : DEFAULT_CY);
  const shape = element("wps:wsp", [], [
    element("wps:cNvSpPr", [["txBox", "1"]]),
    element("wps:spPr", [], [
      element("a:xfrm", [], [element("a:off", [["x", "0"], ["y", "0"]]), element("a:ext", [["cx", w], ["cy", h]])]),
      element("a:prstGeom", [["prst", "rect"]], [element("a:avLst")]),
      element("a:solidFill", [], [element("a:srgbClr", [["val", GREY]])]),
      element("a:ln", [], [element("a:noFill")]),
    ]),
    element("wps:txbx", [], [element("w:txbxContent", [], [boxParagraph()])]),
    element("wps:bodyPr", [["anchor", "ctr"]]),
  ]);
  const inline = element(
    "wp:inline",
    [["xmlns:wp", NS.wp], ["distT", "0"], ["distB", "0"], ["distL", "0"], ["distR", "0"]],
    [
      element("wp:extent", [["cx", w], ["cy", h]]),
      element("wp:docPr", [["id", String(id)], ["name", `Removed image ${id}`]]),
      element("a:graphic", [["xmlns:a", NS.a]], [
        element("a:graphicData", [["uri", NS.wps]], [shape]),
      ]),
    ],
  );
  return element("mc:AlternateContent", [["xmlns:mc", NS.mc], ["xmlns:wps", NS.wps]], [
    element("mc:Choice", [["Requires", "wps"]], [element("w:drawing", [], [inline])]),
  ]);
}

/** A VML grey box in the given style (the removed shape's, so its size and place stay). */
export function vmlBox(style: string | undefined): XmlElement {
  return element("w:pict", [], [
    element(
      "v:rect",
      [["xmlns:v", NS.v], ["style", style ?? "width:72pt;height:54pt"], ["fillcolor", `#${GREY}`], ["stroked", "f"]],
      [element("v:textbox", [], [element("w:txbxContent", [], [boxParagraph()])])],
    ),
  ]);
}
