// The parts written new for every rebuilt document: property parts that say nothing about who wrote
// it or when, and settings that keep the layout and nothing of the file's history.
import { childElements, element, type XmlElement } from "./xmlTree";

/** Core properties with no title, author, editor, dates or keywords. */
export function coreProperties(): XmlElement {
  return element("cp:coreProperties", [
    ["xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"],
    ["xmlns:dc", "http://purl.org/dc/elements/1.1/"],
    ["xmlns:dcterms", "http://purl.org/dc/terms/"],
    ["xmlns:dcmitype", "http://purl.org/dc/dcmitype/"],
    ["xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"],
  ]);
}

/** Extended properties with no company, manager, template, editing time or counts. */
export function appProperties(): XmlElement {
  return element("Properties", [
    ["xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"],
    ["xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"],
  ]);
}

/**
 * Settings that shape the page and are kept from the original, in its order. Not kept: document
 * variables, the attached template, revision ids, mail merge, write protection, tracking and view
 * state, the document's ids, and whatever else is not named here.
 */
const KEPT_SETTINGS = new Set([
  "w:mirrorMargins", "w:alignBordersAndEdges", "w:bordersDoNotSurroundHeader", "w:bordersDoNotSurroundFooter",
  "w:gutterAtTop", "w:defaultTabStop", "w:autoHyphenation", "w:consecutiveHyphenLimit", "w:hyphenationZone",
  "w:doNotHyphenateCaps", "w:evenAndOddHeaders", "w:bookFoldRevPrinting", "w:bookFoldPrinting",
  "w:bookFoldPrintingSheets", "w:drawingGridHorizontalSpacing", "w:drawingGridVerticalSpacing",
  "w:displayHorizontalDrawingGridEvery", "w:displayVerticalDrawingGridEvery", "w:doNotUseMarginsForDrawingGridOrigin",
  "w:drawingGridHorizontalOrigin", "w:drawingGridVerticalOrigin", "w:noPunctuationKerning", "w:characterSpacingControl",
  "w:strictFirstAndLastChars", "w:noLineBreaksAfter", "w:noLineBreaksBefore", "w:footnotePr", "w:endnotePr",
  "w:compat", "m:mathPr", "w:themeFontLang", "w:clrSchemeMapping", "w:shapeDefaults", "w:decimalSymbol", "w:listSeparator",
]);

const W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

/**
 * The settings part written new: the page-shaping settings of the original (already cleaned of
 * revision ids), with `removePersonalInformation` and `removeDateAndTime` first, where they belong.
 */
export function settingsPart(original: XmlElement | undefined): XmlElement {
  const kept = original ? childElements(original).filter((c) => KEPT_SETTINGS.has(c.name)) : [];
  const declarations = (original?.attrs ?? []).filter(([k]) => k.startsWith("xmlns"));
  if (!declarations.some(([k]) => k === "xmlns:w")) declarations.unshift(["xmlns:w", W_NS]);
  return element("w:settings", declarations, [element("w:removePersonalInformation"), element("w:removeDateAndTime"), ...kept]);
}
