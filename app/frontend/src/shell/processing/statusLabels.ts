// The fixed texts of the queue: row labels, toasts and the queue heading.
import type { EngineFailure } from "../engine/engineTypes";
import { formatCount } from "../state/formatCount";

export const READING_LABEL = "Reading…";
/** A picked or dropped file whose turn to be read has not come yet. */
export const QUEUED_LABEL = "Waiting";
export const ADD_AGAIN = "Add again";
export const HELD_LABEL = "Held";
export const WAITING_LABEL = "Waiting for the local engine…";
export const REDACTING_LABEL = "Redacting — reading the document…";
export const ENGINE_ERROR_LABEL = "Read — engine error; select text to redact manually";
export const INCOMPLETE_LABEL = "Redacted — INCOMPLETE: a model step failed; export is held";
export const REVIEW_FIRST_TOAST = "Review comes first — nothing exports without your yes.";

const plural = (n: number, word: string) => (n === 1 ? word : `${word}s`);

export { formatCount };

/** Why no engine could be had, as the row label says it. */
export function enginePhrase(kind: EngineFailure["kind"]): string {
  switch (kind) {
    case "refused":
      return "model refused (hash mismatch)";
    case "nomodel":
      return "no model installed";
    case "nobinary":
      return "no engine installed";
    default:
      return "engine offline";
  }
}

/** The label of a document read without an engine, with its protected terms marked. */
export function unavailableLabel(phrase: string, marked: number, locale?: string): string {
  if (marked === 0) return `Read — ${phrase}; select text to redact manually`;
  return `Read — ${phrase}; ${formatCount(marked, locale)} ${plural(marked, "protected term")} marked, select text to redact more`;
}

export function redactedLabel(complete: boolean, entities: number, locale?: string): string {
  return complete ? `Redacted — ${formatCount(entities, locale)} entities found` : INCOMPLETE_LABEL;
}

/** The label of a document whose detection ran on the fixed rules alone. */
export function rulesOnlyLabel(phrase: string, entities: number, locale?: string): string {
  return `Redacted without the model — ${formatCount(entities, locale)} ${entities === 1 ? "entity" : "entities"} found by the fixed rules (${phrase})`;
}

/** What a row shows while the fixed rules run: the model's look counts would mean nothing here. */
export function rulesOnlyProgressLabel(phrase: string): string {
  return `Finding identities without the model — ${phrase}; fixed rules only…`;
}

export function redactedToast(name: string, entities: number, locale?: string): string {
  return `${name} redacted — ${formatCount(entities, locale)} entities ready for your review`;
}

/** A PDF's row while its pages are walked: the page reached, of how many. */
export function readingPdfPageLabel(page: number, pages: number, locale?: string): string {
  return `Reading — page ${formatCount(page, locale)} of ${formatCount(pages, locale)}`;
}

/** The line over the queue while a batch is read: "16 files — reading 3 of 16". */
export function batchLine(n: number, of: number, locale?: string): string {
  return `${formatCount(of, locale)} files — reading ${formatCount(n, locale)} of ${formatCount(of, locale)}`;
}

/** The toast for files dropped or picked again: they are left out unless the user adds them again. */
export function repeatsToast(names: readonly string[], locale?: string): string {
  if (names.length === 1) return `“${names[0]}” is already in the queue — the same name, size and content.`;
  const shown = names.slice(0, 3).map((name) => `“${name}”`).join(", ");
  return `${formatCount(names.length, locale)} files are already in the queue — the same name, size and content: ${shown}${names.length > 3 ? "…" : ""}`;
}

export function readFailureReason(message: string): string {
  return `Couldn’t read this file: ${message}`;
}

export function engineWarning(message: string): string {
  return `Engine: ${message}`;
}

/** The toast for entries of a drop that could not be read: their number and the first three names. */
export function dropFailuresToast(names: readonly string[], locale?: string): string {
  const shown = names.slice(0, 3).join(", ");
  return `${formatCount(names.length, locale)} item(s) couldn’t be read from the drop: ${shown}${names.length > 3 ? "…" : ""}`;
}

export function dropWalkFailedToast(message: string): string {
  return `That drop couldn’t be read: ${message}`;
}

/** The message of a failure, or its text form when it is not an error object. */
export function failureMessage(failure: unknown): string {
  if (failure instanceof Error) return failure.message || failure.name;
  return String(failure);
}

/** The queue heading's counts: "3 ready", then " · 1 held" when any record is held or failed. */
export function queueCounts(states: readonly string[], locale?: string): string {
  const ready = states.filter((s) => s === "ready").length;
  const held = states.filter((s) => s === "held" || s === "error").length;
  return `${formatCount(ready, locale)} ready${held > 0 ? ` · ${formatCount(held, locale)} held` : ""}`;
}

/** What a held row's well shows: a short reason in full, a long one as "Held" (it stays the tooltip). */
export function heldWellText(reason: string | undefined): string {
  const text = reason ?? HELD_LABEL;
  return text.length < 46 ? text : HELD_LABEL;
}

export function sampleLabel(entities: number, locale?: string): string {
  return `${formatCount(entities, locale)} entities (sample)`;
}

export type BadgeTone = "red" | "blue" | "grey";

export function badgeTone(badge: string): BadgeTone {
  if (badge === "PDF") return "red";
  return badge === "DOCX" || badge === "DOC" ? "blue" : "grey";
}
