// The read-back of a rebuilt Word document: every part and element it must never hold, checked on
// the written bytes, and the text of every part searched for the rows that were to be hidden.
import { vanishHides } from "../../intake/docx/collectText";
import { openZip } from "../../intake/zip/openZip";
import { decodeXmlPart } from "../../intake/docx/xmlText";
import { findSurvivors, type MaskRow } from "../../strip/text";
import { APP_TYPE, CORE_TYPE, IMAGE_TYPES, KEPT_RELATIONSHIPS, MAIN_TYPE, readRelationships, relsNameOf } from "./packageParts";
import { attr, childElements, descendants, parseXml } from "./xmlTree";
import { readWalk } from "./readWalk";

/** One thing the rebuilt file holds that it must not. */
export interface AuditFinding {
  part: string;
  what: string;
}

/** Names of parts a rebuilt document never holds, whatever their content type says. */
export const LEFT_OUT_PARTS: readonly RegExp[] = [
  /^word\/comments/i, /^word\/people\.xml$/i, /^customXml\//i, /^docProps\/custom\.xml$/i, /^word\/glossary\//i,
  /vbaProject\.bin$/i, /vbaData\.xml$/i, /^word\/embeddings\//i, /^word\/activeX\//i, /^docProps\/thumbnail/i,
  /\.(mht|mhtml|rtf|htm|html|txt)$/i, /^word\/webSettings\.xml$/i, /^word\/fonts\//i,
];

/** Elements none of the rebuilt parts may hold. */
export const LEFT_OUT_ELEMENTS: readonly string[] = [
  "w:del", "w:delText", "w:ins", "w:moveFrom", "w:moveTo", "w:moveFromRangeStart", "w:moveToRangeStart",
  "w:rPrChange", "w:pPrChange", "w:sectPrChange", "w:tblPrChange", "w:tcPrChange", "w:trPrChange", "w:tblGridChange",
  "w:numberingChange", "w:cellIns", "w:cellDel",
  "w:commentRangeStart", "w:commentRangeEnd", "w:commentReference", "w:annotationRef",
  "w:fldChar", "w:instrText", "w:delInstrText", "w:fldSimple", "mc:Fallback",
  "w:tag", "w:alias", "w:dataBinding", "w15:dataBinding", "w:placeholder",
  "w:bookmarkStart", "w:bookmarkEnd", "w:permStart", "w:hyperlink", "w:smartTag", "w:customXml",
  "w:docVars", "w:docVar", "w:attachedTemplate", "w:rsids", "w:rsid", "w:altChunk", "w:subDoc", "w:object", "w:control",
  "w:mailMerge", "a:hlinkClick", "w:tblCaption", "w:tblDescription", "w:listItem", "w:aliases",
];

const LEFT_OUT_ELEMENT_SET = new Set(LEFT_OUT_ELEMENTS);

/** Attributes none of the rebuilt parts may hold: revision ids, people, dates, alt text. */
export function leftOutAttribute(name: string): boolean {
  const local = name.slice(name.indexOf(":") + 1);
  return local.startsWith("rsid") || ["w:author", "w:date", "w:initials", "descr", "title", "o:title", "alt", "w16du:dateUtc"].includes(name);
}

/** Walk item kinds that say a hidden channel is still there. */
const HIDDEN_KINDS = new Set(["deleted", "inserted", "comment", "alt-text", "properties", "customXml", "glossary"]);

export interface AuditOptions {
  readonly keepImages?: boolean;
}

/**
 * Everything the rebuilt `bytes` hold that a rebuilt document must not: a part off the allowed list
 * or on the left-out list, a relationship to an outside target or to a missing part, a left-out
 * element or attribute, a hidden run, written properties that say anything, settings without
 * `removePersonalInformation`, and any live row whose text occurs in a part's text.
 */
export async function auditDocx(bytes: Uint8Array, rows: readonly MaskRow[], options: AuditOptions = {}): Promise<AuditFinding[]> {
  const findings: AuditFinding[] = [];
  const zip = openZip(bytes);
  const read = async (name: string) => {
    const data = await zip.read(name);
    return data === undefined ? undefined : decodeXmlPart(data);
  };
  const typesXml = await read("[Content_Types].xml");
  if (typesXml === undefined) return [{ part: "[Content_Types].xml", what: "missing" }];
  const types = parseXml(typesXml);
  const overrides = new Map(childElements(types, "Override").map((o) => [(attr(o, "PartName") ?? "").replace(/^\//, ""), attr(o, "ContentType") ?? ""]));
  const allowedTypes = new Set([MAIN_TYPE, CORE_TYPE, APP_TYPE, ...Object.values(KEPT_RELATIONSHIPS)]);

  for (const name of zip.names) {
    if (LEFT_OUT_PARTS.some((p) => p.test(name))) findings.push({ part: name, what: "a part that is always left out" });
    if (name === "[Content_Types].xml" || name.endsWith(".rels")) continue;
    const ext = name.slice(name.lastIndexOf(".") + 1).toLowerCase();
    if (/^word\/media\//.test(name) && IMAGE_TYPES[ext] !== undefined) {
      if (!options.keepImages) findings.push({ part: name, what: "a picture, though pictures were to be replaced" });
      continue;
    }
    const type = overrides.get(name);
    if (type === undefined || !allowedTypes.has(type)) findings.push({ part: name, what: `a part off the allowed list (${type ?? "no content type"})` });
  }
  for (const name of overrides.keys()) if (!zip.names.includes(name)) findings.push({ part: "[Content_Types].xml", what: `names a missing part ${name}` });

  for (const name of zip.names) {
    if (!name.endsWith(".xml") && !name.endsWith(".rels")) continue;
    const xml = await read(name);
    if (xml === undefined) continue;
    const root = parseXml(xml);
    if (name.endsWith(".rels")) {
      for (const rel of childElements(root, "Relationship")) {
        if (attr(rel, "TargetMode") === "External") findings.push({ part: name, what: `an outside target ${attr(rel, "Target")}` });
      }
      continue;
    }
    const ownerRels = readRelationships(name, await read(relsNameOf(name)));
    for (const rel of ownerRels) if (rel.part !== undefined && !zip.names.includes(rel.part)) findings.push({ part: name, what: `a relationship to a missing part ${rel.part}` });
    const relIds = new Set(ownerRels.map((r) => r.id));
    const values: string[] = [];
    for (const el of descendants(root)) {
      for (const [k, v] of el.attrs) if (!k.startsWith("xmlns")) values.push(v);
      if (LEFT_OUT_ELEMENT_SET.has(el.name)) findings.push({ part: name, what: `element ${el.name}` });
      for (const [k, v] of el.attrs) {
        if (leftOutAttribute(k)) findings.push({ part: name, what: `attribute ${k} on ${el.name}` });
        if (k.startsWith("r:") && !relIds.has(v)) findings.push({ part: name, what: `${el.name} refers to a relationship ${v} that is not there` });
      }
      if (el.name === "w:r") {
        for (const pr of childElements(el, "w:rPr")) {
          for (const mark of childElements(pr)) {
            if ((mark.name === "w:vanish" || mark.name === "w:webHidden") && vanishHides(attr(mark, "w:val"))) findings.push({ part: name, what: "a hidden run" });
          }
        }
      }
    }
    // Words kept in attributes (a watermark's text, a shape's name) are searched like the runs.
    for (const row of findSurvivors(values.join("\n"), rows)) findings.push({ part: name, what: `the text of a row in an attribute (${row.tag})` });
    if (name === "docProps/core.xml" || name === "docProps/app.xml") {
      if (root.children.length > 0) findings.push({ part: name, what: "properties that say something" });
    }
    if (overrides.get(name) === KEPT_RELATIONSHIPS.settings && childElements(root, "w:removePersonalInformation").length === 0) {
      findings.push({ part: name, what: "settings without removePersonalInformation" });
    }
  }

  const walk = await readWalk(bytes);
  const texts = new Map<string, string[]>();
  for (const item of walk.items) {
    if (HIDDEN_KINDS.has(item.kind) || item.hidden) findings.push({ part: item.part, what: `${item.hidden ? "hidden" : item.kind} text` });
    const list = texts.get(item.part) ?? [];
    list.push(item.sep ?? " ", item.text);
    texts.set(item.part, list);
  }
  for (const [part, list] of texts) {
    for (const row of findSurvivors(list.join(""), rows)) findings.push({ part, what: `the text of a row still there (${row.tag})` });
  }
  return findings;
}
