// A reviewed Word document rebuilt for export: the same paragraphs, styles, tables, lists, headers
// and footers, with the reviewed rows replaced by their tags, made from an allowed list of parts.
import { openZip } from "../../intake/zip/openZip";
import { decodeXmlPart } from "../../intake/docx/xmlText";
import { renderRedacted, type MaskRow } from "../../strip/text";
import { zipStore, type ZipEntry } from "../zipStore";
import { auditDocx, type AuditFinding } from "./auditDocx";
import { cleanPart, customStyleIds, type CleanContext } from "./cleanTree";
import { deflateRaw } from "./deflate";
import { uncoveredKeptFinds } from "./keptPartFinds";
import { appProperties, coreProperties, settingsPart } from "./newParts";
import {
  APP_TYPE,
  CORE_TYPE,
  IMAGE_TYPES,
  KEPT_RELATIONSHIPS,
  MAIN_PART,
  MAIN_TYPE,
  contentTypes,
  packageRelationships,
  readRelationships,
  relationshipsXml,
  relsNameOf,
  type Relationship,
} from "./packageParts";
import { redactPartText } from "./redactPart";
import type { RemovedImage } from "./removedImage";
import { descendants, parseXml, serializeXml, type XmlElement } from "./xmlTree";
import { readWalk } from "./readWalk";

export interface RebuildOptions {
  /** Keep the pictures as they are; by default each is replaced by a grey box of its size. */
  readonly keepImages?: boolean;
}

export type RebuildResult =
  | {
      ok: true;
      bytes: Uint8Array;
      /** Pictures replaced by a box, for the receipt. */
      removedImages: RemovedImage[];
      /** Parts of the original left out of the rebuilt document. */
      leftOut: string[];
    }
  | { ok: false; error: string };

/** Parts whose text is document text: cleaned element by element and redacted as one stream. */
const TEXT_PARTS = new Set(["header", "footer", "footnotes", "endnotes"]);

/**
 * Rebuilds a .docx from `bytes` with `rows` (the reviewed entity table) hidden as the text export
 * hides them. The result is read back before it is given: a rebuilt file that still holds a left-out
 * part or element, or any live row's text, is refused, and so is one whose headers, footers or notes
 * hold a finder's hit that no row covers.
 */
export async function rebuildDocx(bytes: Uint8Array, rows: readonly MaskRow[], options: RebuildOptions = {}): Promise<RebuildResult> {
  try {
    return await rebuild(bytes, rows, options.keepImages === true);
  } catch (failure) {
    return { ok: false, error: `Couldn’t rebuild the Word document: ${failure instanceof Error ? failure.message : String(failure)}` };
  }
}

async function rebuild(bytes: Uint8Array, rows: readonly MaskRow[], keepImages: boolean): Promise<RebuildResult> {
  const zip = openZip(bytes);
  const readText = async (name: string) => {
    const data = await zip.read(name);
    return data === undefined ? undefined : decodeXmlPart(data);
  };
  if (!zip.names.includes(MAIN_PART)) throw new Error(`no ${MAIN_PART} inside`);

  const written = new Map<string, ZipEntry["data"]>();
  const types = new Map<string, string>([[MAIN_PART, MAIN_TYPE]]);
  const imageExtensions = new Set<string>();
  const removedImages: RemovedImage[] = [];
  let drawingIds = 90000;
  let settingsOriginal: XmlElement | undefined;
  const mainRels = readRelationships(MAIN_PART, await readText(relsNameOf(MAIN_PART)));
  const stylesPart = mainRels.find((r) => r.type === "styles")?.part;
  const stylesXml = stylesPart === undefined ? undefined : await readText(stylesPart);
  const styleIds = customStyleIds(stylesXml === undefined ? undefined : parseXml(stylesXml));

  /** The relationships of `part` that survive, and the image parts they bring in. */
  const keptRelationshipsOf = (part: string, rels: Relationship[]) =>
    rels.filter((rel) => {
      if (rel.part === undefined || !zip.names.includes(rel.part)) return false;
      if (rel.type === "image") {
        const ext = rel.part.slice(rel.part.lastIndexOf(".") + 1).toLowerCase();
        return keepImages && part !== "word/theme/theme1.xml" && IMAGE_TYPES[ext] !== undefined;
      }
      return part === MAIN_PART && KEPT_RELATIONSHIPS[rel.type] !== undefined;
    });

  const rebuildPart = async (part: string, kind: string) => {
    const xml = await readText(part);
    if (xml === undefined) return;
    const rels = readRelationships(part, await readText(relsNameOf(part)));
    const kept = keptRelationshipsOf(part, rels);
    const ctx: CleanContext = {
      part,
      keptRels: new Set(kept.map((r) => r.id)),
      relTargets: new Map(rels.filter((r) => r.part !== undefined).map((r) => [r.id, r.part!])),
      keepImages,
      removedImages,
      nextDrawingId: () => ++drawingIds,
      styleIds,
    };
    const root = cleanPart(parseXml(xml), ctx);
    if (kind === "document" || TEXT_PARTS.has(kind)) {
      redactPartText(root, rows);
      redactWatermarks(root, rows);
    }
    else if (kind === "styles" || kind === "numbering") redactNames(root, rows);
    if (kind === "fontTable") dropEmbeddedFonts(root);
    if (kind === "settings") {
      settingsOriginal = root;
      return;
    }
    written.set(part, serializeXml(root));
    if (kept.length > 0) written.set(relsNameOf(part), serializeXml(relationshipsXml(kept)));
    for (const rel of kept) {
      if (rel.type !== "image" || rel.part === undefined || written.has(rel.part)) continue;
      const data = await zip.read(rel.part);
      if (data === undefined) continue;
      written.set(rel.part, data);
      imageExtensions.add(rel.part.slice(rel.part.lastIndexOf(".") + 1).toLowerCase());
    }
    return kept;
  };

  const mainKept = (await rebuildPart(MAIN_PART, "document")) ?? [];
  for (const rel of mainKept) {
    if (rel.type === "image" || rel.part === undefined) continue;
    types.set(rel.part, KEPT_RELATIONSHIPS[rel.type]);
    await rebuildPart(rel.part, rel.type);
  }
  const settingsRel = mainKept.find((r) => r.type === "settings");
  const settingsName = settingsRel?.part ?? "word/settings.xml";
  written.set(settingsName, serializeXml(settingsPart(settingsOriginal)));
  if (settingsRel === undefined) {
    // Every rebuilt document carries settings that ask Word to keep personal information out.
    mainKept.push({ id: "rIdSettings", type: "settings", fullType: "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings", target: "settings.xml", part: settingsName });
    written.set(relsNameOf(MAIN_PART), serializeXml(relationshipsXml(mainKept)));
    types.set(settingsName, KEPT_RELATIONSHIPS.settings);
  }
  written.set("docProps/core.xml", serializeXml(coreProperties()));
  written.set("docProps/app.xml", serializeXml(appProperties()));
  types.set("docProps/core.xml", CORE_TYPE);
  types.set("docProps/app.xml", APP_TYPE);
  written.set("_rels/.rels", serializeXml(packageRelationships()));

  const encoder = new TextEncoder();
  const entries: ZipEntry[] = [];
  for (const [name, data] of [["[Content_Types].xml", serializeXml(contentTypes(types, imageExtensions))] as const, ...written]) {
    // Pictures are compressed already; the XML parts are deflated.
    if (typeof data !== "string") {
      entries.push({ name, data });
      continue;
    }
    const bytes = encoder.encode(data);
    const deflated = await deflateRaw(bytes);
    entries.push(deflated ? { name, data: bytes, deflated } : { name, data: bytes });
  }
  const zipped = zipStore(entries);
  if (!zipped.ok) throw new Error(zipped.error);

  // What the finders find in a kept header, footer or note was to have a row of the review.
  const original = await readWalk(bytes);
  const findings = [...(await auditDocx(zipped.bytes, rows, { keepImages })), ...uncoveredKeptFinds(original.items, rows)];
  if (findings.length > 0) throw new Error(`the rebuilt file failed its read-back: ${describeFindings(findings)}`);
  const leftOut = zip.names.filter((name) => !name.endsWith("/") && !written.has(name) && name !== "[Content_Types].xml");
  return { ok: true, bytes: zipped.bytes, removedImages, leftOut };
}

function describeFindings(findings: readonly AuditFinding[]): string {
  const shown = findings.slice(0, 3).map((f) => `${f.part}: ${f.what}`);
  return shown.join("; ") + (findings.length > 3 ? ` and ${findings.length - 3} more` : "");
}

/**
 * Style and list names, and list labels ("Article %1"), can carry a name too: they are redacted one
 * value at a time, each distinct value once.
 */
function redactNames(root: XmlElement, rows: readonly MaskRow[]): void {
  const done = new Map<string, string>();
  const redact = (value: string) => {
    if (!/[\p{L}\p{N}]/u.test(value)) return value;
    let out = done.get(value);
    if (out === undefined) done.set(value, (out = renderRedacted(value, rows)));
    return out;
  };
  for (const el of descendants(root)) {
    if (el.name === "w:name" || el.name === "w:lvlText") el.attrs = el.attrs.map(([k, v]) => (k === "w:val" ? [k, redact(v)] : [k, v]));
    for (const c of el.children) if (c.type === "text") c.text = redact(c.text);
  }
}

/** A watermark's words sit in an attribute of its shape ("CONFIDENTIAL — for Mira Vos"), not in a run. */
function redactWatermarks(root: XmlElement, rows: readonly MaskRow[]): void {
  for (const el of descendants(root)) {
    if (el.name === "v:textpath") el.attrs = el.attrs.map(([k, v]) => (k === "string" ? [k, renderRedacted(v, rows)] : [k, v]));
  }
}

/** Fonts embedded in the file are binary parts the package leaves out; their references go too. */
function dropEmbeddedFonts(root: XmlElement): void {
  for (const el of descendants(root)) {
    el.children = el.children.filter((c) => c.type !== "element" || !/^w:embed(Regular|Bold|Italic|BoldItalic)$/.test(c.name));
  }
}
