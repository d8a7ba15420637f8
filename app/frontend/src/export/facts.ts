import { findFragments, findSurvivors, maskIntervals, renderFromIntervals } from "../strip/text";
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

/** The export facts of a record, or undefined when it has no entity table. */
export function computeExportFacts(record: ExportRecord): ExportFacts | undefined {
  const table = record.entities;
  if (!table) return undefined;
  const text = record.text ?? "";
  // One masking pass gives both the redacted text and the count of occurrences it hid.
  const intervals = text ? maskIntervals(text, table) : [];
  const red = text ? renderFromIntervals(text, intervals) : "";
  const occ = intervals.length;
  const kept = table.filter((row) => !row.dead);
  const discarded = table.filter((row) => row.dead);
  const junkDiscards = discarded.filter((row) => row.junk);
  const nameDiscards = discarded.filter((row) => !row.junk);
  const survivors = findSurvivors(red, kept);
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
    fragments: findFragments(red, kept),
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
