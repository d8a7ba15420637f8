import { SECTION_BREAK, keptPartsText } from "../../export/docx";
import { recordBadge } from "../../intake/documentRecord";
import { ocrUnsureSpans } from "../../intake/ocr/ocrUnsure";
import type { IntakeFile } from "../../intake/readDocument";
import { applyProtectedTerms, markOcrUnsure, protectedRows, type ReviewRows } from "../../strip/table";
import { foldFullwidth } from "../../strip/text";
import type { EngineReady } from "../engine/engineTypes";
import type { ReadingWatch } from "../ocr/pageOcr";
import type { RecordPatch, ShellRecord } from "../state/records";
import {
  ENGINE_ERROR_LABEL,
  HELD_LABEL,
  READING_LABEL,
  REDACTING_LABEL,
  WAITING_LABEL,
  enginePhrase,
  engineWarning,
  failureMessage,
  readFailureReason,
  redactedLabel,
  redactedToast,
  rulesOnlyLabel,
  rulesOnlyProgressLabel,
  unavailableLabel,
} from "./statusLabels";

/** What the processing loop needs from the shell and the pipeline; tests give their own. */
export interface LoopDeps {
  /** Reads one file; `watch` carries the row's progress (pages read by OCR) and whether it was removed. */
  readDocument(file: IntakeFile, watch?: ReadingWatch): Promise<ShellRecord>;
  loadProtectedTerms(): string[];
  ensureEngine(): Promise<EngineReady>;
  /** Runs detection; without the model every model call fails at once and only the fixed rules find. */
  runStrip(text: string, onProgress: (label: string, pct: number) => void, withModel: boolean): Promise<ReviewRows>;
  append(record: ShellRecord): void;
  /** Replaces the record with that id in place; nothing when it is gone. */
  replace(id: string, record: ShellRecord): void;
  /** Merges fields into the record with that id; nothing when it is gone. */
  patch(id: string, patch: RecordPatch): void;
  /** A progress report: merged like `patch`, kept apart so it can be rendered at once. */
  progress(id: string, patch: RecordPatch): void;
  isQueued(id: string): boolean;
  toast(message: string): void;
  locale?: string;
}

/** A temporary id: intake's ids are plain numbers, so a leading "p" can never collide with them. */
export function placeholderId(random: () => number = Math.random): string {
  return `p${Math.floor(random() * 1e12)}`;
}

export function makePlaceholder(name: string, id = placeholderId()): ShellRecord {
  return { id, name, badge: recordBadge(name), state: "reading", sizeLabel: "", statusLabel: READING_LABEL };
}

/** Reads every file of one drop or pick in order, then strips the readable ones one after another. */
export async function processBatch(files: readonly IntakeFile[], deps: LoopDeps): Promise<void> {
  const toStrip: ShellRecord[] = [];
  for (const file of files) {
    const placeholder = makePlaceholder(file.name);
    deps.append(placeholder);
    let result: ShellRecord;
    try {
      result = await deps.readDocument(file, {
        onProgress: (label) => deps.progress(placeholder.id, { statusLabel: label }),
        cancelled: () => !deps.isQueued(placeholder.id),
      });
    } catch (error) {
      result = { ...placeholder, state: "error", statusLabel: HELD_LABEL, reason: readFailureReason(failureMessage(error)) };
    }
    deps.replace(placeholder.id, result);
    if (result.state === "ready" && result.text && !result.sample) toStrip.push(result);
  }
  for (const record of toStrip) {
    // A record removed before its turn would only have its results dropped: spare the engine.
    if (!deps.isQueued(record.id)) continue;
    await stripRecord(record, deps);
  }
}

/** How one run goes with or without the model: the labels it shows and what its record keeps. */
interface StripMode {
  withModel: boolean;
  startLabel: string;
  progressLabel(passLabel: string): string;
  failedLabel(entityCount: number): string;
  finished(rows: ReviewRows, entityCount: number): RecordPatch;
}

function modelMode(engine: Extract<EngineReady, { ok: true }>, locale: string | undefined): StripMode {
  return {
    withModel: true,
    startLabel: REDACTING_LABEL,
    progressLabel: (passLabel) => passLabel,
    failedLabel: () => ENGINE_ERROR_LABEL,
    finished: (rows, entityCount) => ({
      engineComplete: rows.complete,
      completeBy: rows.completeBy,
      modelVerdict: engine.model,
      engineAdopted: engine.adopted,
      statusLabel: redactedLabel(rows.complete, entityCount, locale),
    }),
  };
}

/**
 * No engine: the whole pipeline runs without the model. Its absence is known from the start, so the
 * run is rules-only rather than incomplete: its export is not held, and `rulesOnly` tells every later
 * screen and file that the model did not run, and why.
 */
function rulesOnlyMode(phrase: string, locale: string | undefined): StripMode {
  return {
    withModel: false,
    startLabel: rulesOnlyProgressLabel(phrase),
    progressLabel: () => rulesOnlyProgressLabel(phrase),
    failedLabel: (entityCount) => unavailableLabel(phrase, entityCount, locale),
    finished: (_rows, entityCount) => ({ rulesOnly: phrase, statusLabel: rulesOnlyLabel(phrase, entityCount, locale) }),
  };
}

/** Sends one read document through the strip pipeline; without an engine the fixed rules still run. */
export async function stripRecord(record: ShellRecord, deps: LoopDeps): Promise<void> {
  const { id } = record;
  const text = record.text ?? "";
  // A Word document's headers, footers and notes stay in its rebuilt copy: they are detected with the
  // body, as a section after it, so their rows are in the one table under the same tags.
  const beyond = record.docx ? keptPartsText(record.docx.items) : "";
  const detected = beyond === "" ? text : text + SECTION_BREAK + beyond;
  deps.patch(id, { state: "stripping", statusLabel: WAITING_LABEL });
  const terms = deps.loadProtectedTerms();
  const engine = await deps.ensureEngine();
  const mode = engine.ok ? modelMode(engine, deps.locale) : rulesOnlyMode(enginePhrase(engine.error.kind), deps.locale);
  deps.patch(id, { statusLabel: mode.startLabel, stripPct: 2 });
  let rows: ReviewRows;
  try {
    rows = await deps.runStrip(detected, (label, pct) => deps.progress(id, { statusLabel: mode.progressLabel(label), stripPct: pct }), mode.withModel);
  } catch (error) {
    // Detection itself failed: the document can still be redacted by hand, with its protected terms marked.
    const entities = markOcrUnsure(protectedRows(detected, terms), text, ocrUnsureSpans(record.pdf));
    deps.patch(id, {
      state: "ready",
      entities,
      statusLabel: mode.failedLabel(entities.length),
      warnings: [...(record.warnings ?? []), engineWarning(failureMessage(error))],
    });
    return;
  }
  const entities = markOcrUnsure(applyProtectedTerms(rows.doc, rows.entities, terms), rows.doc, ocrUnsureSpans(record.pdf));
  const doc = beyond === "" ? rows.doc : bodyOf(rows.doc, text, beyond);
  const section = beyond === "" ? {} : { keptPartsDetected: true };
  deps.patch(id, { state: "ready", text: doc, entities, suspects: rows.suspects, ...section, ...mode.finished(rows, entities.length) });
  if (mode.withModel && rows.complete && deps.isQueued(id)) deps.toast(redactedToast(record.name, entities.length, deps.locale));
}

/**
 * The body of a detected text that had the kept parts after it. The strip hands back its text folded
 * to one form, and folding never joins across the blank line, so the folded parts end it.
 */
function bodyOf(detectedDoc: string, body: string, beyond: string): string {
  const tail = SECTION_BREAK + foldFullwidth(beyond).normalize("NFC");
  return detectedDoc.endsWith(tail) ? detectedDoc.slice(0, -tail.length) : foldFullwidth(body).normalize("NFC");
}
