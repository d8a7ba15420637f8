// The parts a rebuilt Word document may hold, and the relationship and content-type parts written for
// them. Anything this list does not name is left out, whatever it is.
import { attr, childElements, element, parseXml, type XmlElement } from "./xmlTree";

export const MAIN_PART = "word/document.xml";

/** The relationship types (last segment of the type) whose target parts are kept, and what they are. */
export const KEPT_RELATIONSHIPS: Readonly<Record<string, string>> = {
  styles: "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml",
  numbering: "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml",
  settings: "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml",
  fontTable: "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml",
  theme: "application/vnd.openxmlformats-officedocument.theme+xml",
  header: "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml",
  footer: "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml",
  footnotes: "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
  endnotes: "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml",
};

export const MAIN_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
export const CORE_TYPE = "application/vnd.openxmlformats-package.core-properties+xml";
export const APP_TYPE = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
const RELS_TYPE = "application/vnd.openxmlformats-package.relationships+xml";

/** Picture formats a kept image may have, by extension. */
export const IMAGE_TYPES: Readonly<Record<string, string>> = {
  png: "image/png",
  jpeg: "image/jpeg",
  jpg: "image/jpeg",
  gif: "image/gif",
  bmp: "image/bmp",
  tif: "image/tiff",
  tiff: "image/tiff",
  emf: "image/x-emf",
  wmf: "image/x-wmf",
};

const REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships";
const OFFICE_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

/** One relationship as read from a part's relationship file, its target resolved to a part name. */
export interface Relationship {
  id: string;
  /** The last segment of its type: "styles", "header", "image", "comments", … */
  type: string;
  fullType: string;
  /** The target as written. */
  target: string;
  /** The part it names, or undefined for an external target. */
  part?: string;
}

/** The relationship file of a part: "word/document.xml" → "word/_rels/document.xml.rels". */
export function relsNameOf(part: string): string {
  const slash = part.lastIndexOf("/");
  return `${part.slice(0, slash + 1)}_rels/${part.slice(slash + 1)}.rels`;
}

/** Resolves a relative target against the folder of the part it belongs to. */
export function resolveTarget(part: string, target: string): string {
  const base = target.startsWith("/") ? [] : part.split("/").slice(0, -1);
  for (const seg of target.replace(/^\//, "").split("/")) {
    if (seg === "..") base.pop();
    else if (seg !== "." && seg !== "") base.push(seg);
  }
  return base.join("/");
}

export function readRelationships(part: string, xml: string | undefined): Relationship[] {
  if (xml === undefined) return [];
  const root = parseXml(xml);
  return childElements(root, "Relationship").map((rel) => {
    const fullType = attr(rel, "Type") ?? "";
    const target = attr(rel, "Target") ?? "";
    const external = attr(rel, "TargetMode") === "External";
    return {
      id: attr(rel, "Id") ?? "",
      fullType,
      type: fullType.slice(fullType.lastIndexOf("/") + 1),
      target,
      ...(external ? {} : { part: resolveTarget(part, target) }),
    };
  });
}

/** A relationship file naming the kept relationships only, every one internal. */
export function relationshipsXml(rels: readonly Relationship[]): XmlElement {
  return element(
    "Relationships",
    [["xmlns", REL_NS]],
    rels.map((r) => element("Relationship", [["Id", r.id], ["Type", r.fullType], ["Target", r.target]])),
  );
}

/** The package's own relationships: the main part and the two property parts written new. */
export function packageRelationships(): XmlElement {
  return relationshipsXml([
    { id: "rId1", type: "officeDocument", fullType: OFFICE_REL + "officeDocument", target: MAIN_PART },
    { id: "rId2", type: "core-properties", fullType: "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", target: "docProps/core.xml" },
    { id: "rId3", type: "extended-properties", fullType: OFFICE_REL + "extended-properties", target: "docProps/app.xml" },
  ]);
}

/** `[Content_Types].xml` for exactly the parts written. */
export function contentTypes(parts: ReadonlyMap<string, string>, imageExtensions: ReadonlySet<string>): XmlElement {
  const defaults = [
    element("Default", [["Extension", "rels"], ["ContentType", RELS_TYPE]]),
    element("Default", [["Extension", "xml"], ["ContentType", "application/xml"]]),
    ...[...imageExtensions].sort().map((ext) => element("Default", [["Extension", ext], ["ContentType", IMAGE_TYPES[ext]]])),
  ];
  const overrides = [...parts].map(([name, type]) => element("Override", [["PartName", "/" + name], ["ContentType", type]]));
  return element("Types", [["xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"]], [...defaults, ...overrides]);
}
