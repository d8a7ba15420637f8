import { findFragments, findSurvivors, maskIntervals, renderFromIntervals } from "../strip/text";
import { countWholeWords } from "../strip/table/counting";
import type { EntityRecord } from "../strip/table/types";
import { MODEL_FILE, MODEL_PIN, PLACEHOLDER_PIN } from "./constants";
import type { ExportRecord } from "./exportRecord";
import { scopeOfRecord, type ScopeStatement } from "./scope";

/** Everything the export screen, the receipt and the bulk archive say about one document. */
export interface ExportFacts {
  red: string;
  occ: number;
  kept: EntityRecord[];
  discarded: EntityRecord[];
  junkDiscards: EntityRecord[];
  nameDiscards: EntityRecord[];
  protCount: number;
  base: string;
  survivors: EntityRecord[];
  fragments: string[];
  /** Rows with no occurrence in the text: neither found nor redacted anywhere. */
  absent: EntityRecord[];
  verified: boolean;
  incomplete: boolean;
  nothingKept: boolean;
  exportBlocked: boolean;
  failedLayers: string[];
  passesLine: string;
  modelLine: string;
  discardLine: string;
  scope: ScopeStatement;
}

/** A document's redacted text and the checks run on it, for one text and one set of live rows. */
interface Rendered {
  text: string;
  rows: string;
  red: string;
  occ: number;
  /** Keys of the live rows whose text still appears in the redacted text. */
  survivorKeys: ReadonlySet<string>;
  fragments: string[];
  /** Keys of the rows (live or not) with no occurrence in the text. */
  absentKeys: ReadonlySet<string>;
}

// Rendering and checking a long document are the costly parts of its facts. They depend on the text
// and on what the live rows mask, so a document whose text and live rows are unchanged since its
// review (or since the last export) reuses them. Keyed by the table the record holds; a table edited
// in place is caught by the row signature, which is compared on every use.
const rendered = new WeakMap<readonly EntityRecord[], Rendered>();

/**
 * What the render and its checks read from the rows: every live row's text, tag, class, source and
 * case mark, and every other row's text for its count.
 */
function liveRowSignature(table: readonly EntityRecord[]): string {
  const parts: string[] = [];
  for (const row of table) {
    if (row.dead) {
      parts.push("\u0003" + row.key, row.text ?? "", row.caseFree ? "1" : "0");
      continue;
    }
    parts.push(row.key, row.text ?? "", row.tag ?? "", row.cls ?? "\u0002", row.src ?? "\u0002", row.caseFree ? "1" : "0");
  }
  return parts.join("\u0000");
}

/** The redacted text and its checks, worked out again only when the text or the live rows changed. */
export function renderAndCheck(text: string, table: readonly EntityRecord[]): Rendered {
  const rows = liveRowSignature(table);
  const seen = rendered.get(table);
  if (seen && seen.text === text && seen.rows === rows) return seen;
  // One masking pass gives both the redacted text and the count of occurrences it hid.
  const intervals = text ? maskIntervals(text, table) : [];
  const red = text ? renderFromIntervals(text, intervals) : "";
  const kept = table.filter((row) => !row.dead);
  const fresh: Rendered = {
    text,
    rows,
    red,
    occ: intervals.length,
    survivorKeys: new Set(findSurvivors(red, kept).map((row) => row.key)),
    fragments: findFragments(red, kept),
    absentKeys: new Set(table.filter((row) => countWholeWords(text, row.text, { caseFree: row.caseFree }) === 0).map((row) => row.key)),
  };
  rendered.set(table, fresh);
  return fresh;
}

/** The export facts of a record, or undefined when it has no entity table. */
export function computeExportFacts(record: ExportRecord): ExportFacts | undefined {
  const table = record.entities;
  if (!table) return undefined;
  const { red, occ, survivorKeys, fragments, absentKeys } = renderAndCheck(record.text ?? "", table);
  const kept = table.filter((row) => !row.dead);
  const discarded = table.filter((row) => row.dead);
  const junkDiscards = discarded.filter((row) => row.junk);
  const nameDiscards = discarded.filter((row) => !row.junk);
  const survivors = kept.filter((row) => survivorKeys.has(row.key));
  const verified = survivors.length === 0;
  const incomplete = !record.sample && record.engineComplete === false;
  const nothingKept = kept.length === 0 && table.length > 0;
  const failedLayers = Object.entries(record.completeBy ?? {})
    .filter(([, done]) => done !== true)
    .map(([layer]) => layer);
  return {
    red,
    occ,
    kept,
    discarded,
    junkDiscards,
    nameDiscards,
    protCount: kept.filter((row) => row.cat === "protected").length,
    base: (record.name ?? "").replace(/\.[^.]+$/, ""),
    survivors,
    fragments: [...fragments],
    absent: table.filter((row) => absentKeys.has(row.key)),
    verified,
    incomplete,
    nothingKept,
    exportBlocked: incomplete || !verified || nothingKept,
    failedLayers,
    passesLine: passesLine(record, failedLayers),
    modelLine: modelLine(record),
    discardLine: discardLine(discarded, junkDiscards, nameDiscards),
    scope: scopeOfRecord(record),
  };
}

/** The model line for a server the user started; a build without a real pin names no digest. */
export function adoptedModelLine(pin: string = MODEL_PIN): string {
  const expects =
    pin === PLACEHOLDER_PIN
      ? "this build has no model pin set, so it has no digest to compare them with"
      : `the pin it expects is ${MODEL_FILE} · sha256 ${pin}`;
  return `model: served by a local model server you started on 127.0.0.1 — Velmora Redact did not choose or verify the weights, so it makes no claim about them (${expects})`;
}

function modelLine(record: ExportRecord): string {
  if (record.sample) return "model: none — sample demo set, no inference";
  if (record.rulesOnly !== undefined) return rulesOnlyModelLine(record.rulesOnly);
  if (record.engineComplete === undefined) return "model: not used — engine offline; spans were marked by hand";
  if (record.modelVerdict?.state === "verified") {
    return `model: ${MODEL_FILE} · sha256 ${MODEL_PIN} — verified byte-for-byte against the pin before the weights were loaded`;
  }
  if (record.engineAdopted) return adoptedModelLine();
  return `model: ${MODEL_FILE} — NOT verified against the pin for this run; treat the weights as unconfirmed`;
}

function passesLine(record: ExportRecord, failedLayers: string[]): string {
  if (record.sample) return "passes: wide sweep + second sweep (sample demo set)";
  if (record.rulesOnly !== undefined) return rulesOnlyPassesLine(record.rulesOnly);
  if (record.engineComplete !== undefined) {
    const outcome = record.engineComplete ? "all complete" : `INCOMPLETE (${failedLayers.join(", ")})`;
    return `passes: wide sweep + name rails + structural battery + residue sweep + suspicion scorer — ${outcome}`;
  }
  return "passes: manual review only — the engine was offline for this document";
}

/** The model line of a run on the fixed rules alone: the model did not run, and why. */
export function rulesOnlyModelLine(why: string): string {
  return `model: did not run (${why}) — spans were found by the fixed rules alone and checked in your review`;
}

export function rulesOnlyPassesLine(why: string): string {
  return `passes: fixed rules only — pattern rules + rule finders + name rails without the model + structural battery; the model did not run (${why})`;
}

function discardLine(discarded: EntityRecord[], junk: EntityRecord[], names: EntityRecord[]): string {
  if (discarded.length === 0) return "nothing left visible";
  const byYou = names.length ? `, ${names.length} by your explicit decision: ${names.map((row) => row.text).join(", ")}` : "";
  return `${discarded.length} left visible — ${junk.length} boilerplate${byYou}`;
}
