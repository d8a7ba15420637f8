import { SECTION_BREAK, keptPartsText } from "../../export/docx";
import { recordBadge } from "../../intake/documentRecord";
import { ocrUnsureSpans } from "../../intake/ocr/ocrUnsure";
import type { IntakeFile } from "../../intake/readDocument";
import { applyProtectedTerms, markOcrUnsure, protectedRows, type ReviewRows } from "../../strip/table";
import { foldFullwidth } from "../../strip/text";
import type { EngineReady } from "../engine/engineTypes";
import type { ReadingWatch } from "../ocr/pageOcr";
import type { ToastAction } from "../state/toastModel";
import type { BatchPlace, RecordPatch, ShellRecord } from "../state/records";
import { hashedOnRead, sha256Hex, sortRepeats, type Digest } from "./sameFile";
import {
  ENGINE_ERROR_LABEL,
  ADD_AGAIN,
  HELD_LABEL,
  QUEUED_LABEL,
  READING_LABEL,
  readingPdfPageLabel,
  repeatsToast,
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
  /** The queue as it is now, to tell a file dropped again. */
  queued(): readonly ShellRecord[];
  toast(message: string, action?: ToastAction): void;
  /** SHA-256 of a file's bytes; the platform's own when absent. */
  digest?: Digest;
  locale?: string;
}

/** How a batch is taken: `again` adds files already in the queue as new records, as the user asked. */
export interface BatchOptions {
  again?: boolean;
}

/** A temporary id: intake's ids are plain numbers, so a leading "p" can never collide with them. */
export function placeholderId(random: () => number = Math.random): string {
  return `p${Math.floor(random() * 1e12)}`;
}

export function makePlaceholder(name: string, id = placeholderId(), batchPlace?: BatchPlace): ShellRecord {
  const placeholder: ShellRecord = { id, name, badge: recordBadge(name), state: "reading", sizeLabel: "", statusLabel: READING_LABEL };
  if (batchPlace) Object.assign(placeholder, { batchPlace, statusLabel: QUEUED_LABEL });
  return placeholder;
}

/**
 * Reads every file of one drop or pick in order, then strips the readable ones one after another.
 * Every file shows in the queue at once, waiting its turn. A file already in the queue (the same name,
 * size and content) is set apart and named in a toast that can add it again.
 */
export async function processBatch(files: readonly IntakeFile[], deps: LoopDeps, options: BatchOptions = {}): Promise<void> {
  const digest = deps.digest ?? sha256Hex;
  const sorted = options.again
    ? files.map((file) => ({ file, repeat: false, hashMade: () => undefined }))
    : await sortRepeats(files, deps.queued(), digest);
  const repeats = sorted.filter((entry) => entry.repeat).map((entry) => entry.file);
  if (repeats.length > 0) {
    const again: ToastAction = { label: ADD_AGAIN, run: () => void processBatch(repeats, deps, { again: true }) };
    deps.toast(repeatsToast(repeats.map((file) => file.name), deps.locale), again);
  }
  const fresh = sorted.filter((entry) => !entry.repeat);
  if (fresh.length === 0) return;

  const batch = placeholderId();
  const placeholders = fresh.map((entry, i) => makePlaceholder(entry.file.name, placeholderId(), { batch, n: i + 1, of: fresh.length }));
  for (const placeholder of placeholders) deps.append(placeholder);

  const toStrip: ShellRecord[] = [];
  for (const [i, entry] of fresh.entries()) {
    const placeholder = placeholders[i];
    // Removed while it waited: nobody is left to see it read.
    if (!deps.isQueued(placeholder.id)) continue;
    deps.progress(placeholder.id, { statusLabel: READING_LABEL });
    const hashed = hashedOnRead(entry.file, digest, entry.hashMade());
    let result: ShellRecord;
    try {
      result = await deps.readDocument(hashed.file, {
        onProgress: (label) => deps.progress(placeholder.id, { statusLabel: label }),
        onPage: (page, pages) =>
          deps.progress(placeholder.id, { statusLabel: readingPdfPageLabel(page, pages, deps.locale), readPct: (100 * (page - 1)) / pages }),
        cancelled: () => !deps.isQueued(placeholder.id),
      });
    } catch (error) {
      const { batchPlace: _place, ...identity } = placeholder;
      result = { ...identity, state: "error", statusLabel: HELD_LABEL, reason: readFailureReason(failureMessage(error)) };
    }
    result = { ...result, source: await hashed.source() };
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
      statusLabel: mode.failedLabel(entities.filter((row) => row.occ > 0).length),
      warnings: [...(record.warnings ?? []), engineWarning(failureMessage(error))],
    });
    return;
  }
  const entities = markOcrUnsure(applyProtectedTerms(rows.doc, rows.entities, terms), rows.doc, ocrUnsureSpans(record.pdf));
  const doc = beyond === "" ? rows.doc : bodyOf(rows.doc, text, beyond);
  const section = beyond === "" ? {} : { keptPartsDetected: true };
  // A row the text does not hold was not found.
  const found = entities.filter((row) => row.occ > 0).length;
  deps.patch(id, { state: "ready", text: doc, entities, suspects: rows.suspects, ...section, ...mode.finished(rows, found) });
  if (mode.withModel && rows.complete && deps.isQueued(id)) deps.toast(redactedToast(record.name, found, deps.locale));
}

/**
 * The body of a detected text that had the kept parts after it. The strip hands back its text folded
 * to one form, and folding never joins across the blank line, so the folded parts end it.
 */
function bodyOf(detectedDoc: string, body: string, beyond: string): string {
  const tail = SECTION_BREAK + foldFullwidth(beyond).normalize("NFC");
  return detectedDoc.endsWith(tail) ? detectedDoc.slice(0, -tail.length) : foldFullwidth(body).normalize("NFC");
}
