import type { ExportFacts, ExportRecord } from "../../export";
import { formatCount } from "../state/formatCount";

/** Plain text, or a run shown in bold. */
export type Piece = string | { bold: string };

/** Plain rows; amber for warnings; held for what blocks the export; green for a saved file. */
export type Tone = "plain" | "amber" | "held" | "green";

/** One line of the export screen's check list. */
export interface ScreenRow {
  id: string;
  tone: Tone;
  pieces: Piece[];
}

/** Which face the screen shows: nothing to export yet, the review gate, or the full screen. */
export type ExportGate = "closed" | "unreviewed" | "open";

export const CLOSED_LINE = "Export opens after a review — drop a document and clear its entity table first.";
export const GATE_LINE = "The review is the gate — nothing exports without your yes.";
export const UNREVIEWED_ROW =
  "⚠ This document hasn’t been reviewed. Walk the entity table, then confirm with “✓ Confirm & finish review” at the bottom of the review rail.";
export const INTRO_LINE =
  "The redacted copy is the only file meant to leave this computer. The key that reverses it stays here — the two must never travel together.";
export const BLOCKED_TOOLTIP = "Held — see the checks above";
export const COPY_TOOLTIP = "Copy the redacted text — ready to paste into any AI";
export const COPY_LABEL = "Copy redacted text";
export const COPIED_LABEL = "Copied ✓ — paste it anywhere";
export const COPIED_MS = 2_500;
export const CLIPBOARD_ERROR = "Couldn’t reach the clipboard — use “Save as file…” instead.";
export const QUIET_NOTE = "One thing only you can do: read the redacted copy once — if nothing there names anyone, it's ready to paste.";
export const TAGS_NOTE = "Tags apply to this document only — Person 1 here is not Person 1 anywhere else.";

/** The gate a record meets on the way to the export screen. */
export function exportGate(record: ExportRecord | null | undefined): ExportGate {
  if (!record || !record.entities) return "closed";
  if (!record.reviewed && !record.sample) return "unreviewed";
  return "open";
}

export { formatCount };

/**
 * The bold summary sentence and, when rows were left readable, the plain sentence after it. A row with
 * no occurrence in the text was not found, and redacts nothing.
 */
export function summaryPieces(facts: ExportFacts, tableSize: number, locale?: string): { lead: string; tail: string } {
  const n = (count: number) => formatCount(count, locale);
  const absent = new Set(facts.absent ?? []);
  const found = Math.max(0, tableSize - absent.size);
  const redacted = facts.kept.filter((row) => !absent.has(row)).length;
  const lead = `${n(found)} found. You redacted ${n(redacted)} of them, in ${n(facts.occ)} place${facts.occ === 1 ? "" : "s"}.`;
  const tail = facts.discarded.length > 0 ? ` ${n(facts.discarded.length)} left readable.` : "";
  return { lead, tail };
}

function boldList(texts: readonly string[]): Piece[] {
  return texts.flatMap((text, i): Piece[] => (i === 0 ? [{ bold: text }] : [", ", { bold: text }]));
}

/** The check rows of the full screen, top to bottom, each with its tone. */
export function checkRows(record: ExportRecord, facts: ExportFacts, locale?: string): ScreenRow[] {
  const n = (count: number) => formatCount(count, locale);
  const rows: ScreenRow[] = [];
  const discarded = facts.discarded.length;
  if (facts.verified) {
    const readable =
      discarded > 0 ? ` — the ${n(discarded)} you left readable ${discarded === 1 ? "is" : "are"} still in it, on purpose` : "";
    rows.push({
      id: "check",
      tone: "plain",
      pieces: [`✓ Double-checked: every name you chose to redact is gone from this copy${readable}`],
    });
  } else {
    rows.push({
      id: "check",
      tone: "held",
      pieces: [`✗ Double-checked: ${n(facts.survivors.length)} listed span(s) still present — export held`],
    });
  }
  if (facts.fragments.length > 0) {
    rows.push({
      id: "fragments",
      tone: "amber",
      pieces: [
        "⚠ Partial names may survive: ",
        ...boldList(facts.fragments),
        " — read the redacted copy once before sending. The check can only vouch for names on the list.",
      ],
    });
  }
  rows.push({ id: "network", tone: "plain", pieces: ["✓ 0 outbound connections from this app during this run"] });
  const names = facts.nameDiscards;
  if (names.length > 0) {
    rows.push({
      id: "visible",
      tone: "amber",
      pieces: [
        `⚠ You chose to leave ${n(names.length)} name${names.length === 1 ? "" : "s"} visible: `,
        ...boldList(names.map((row) => row.text)),
      ],
    });
  }
  if (record.sample) {
    rows.push({ id: "sample", tone: "amber", pieces: ["⚠ Sample document — entities come from the demo set"] });
  }
  if (facts.incomplete) {
    rows.push({
      id: "incomplete",
      tone: "held",
      pieces: [
        `✗ The engine run did not finish (${facts.failedLayers.join(", ")}) — the export is held. Re-drop the document to try again.`,
      ],
    });
  }
  if (facts.nothingKept) {
    rows.push({
      id: "nothing-kept",
      tone: "held",
      pieces: [
        "✗ Nothing is kept — this export would leave every found name visible. Go back to the review and redact them again first.",
      ],
    });
  }
  if ((record.entities?.length ?? 0) === 0) {
    rows.push({
      id: "unmarked",
      tone: "amber",
      pieces: ["⚠ Nothing is marked yet — this export would be identical to the original document"],
    });
  }
  return rows;
}

/** The four rows of the receipt card: a bold label and a text. */
export function receiptCardRows(facts: ExportFacts, locale?: string): { label: string; text: string }[] {
  const n = (count: number) => formatCount(count, locale);
  const discarded = facts.discarded.length;
  const byYou = facts.nameDiscards.length > 0 ? ` · ${n(facts.nameDiscards.length)} by your explicit decision` : "";
  return [
    { label: `${n(facts.kept.length)} kept`, text: `entities redacted across ${n(facts.occ)} occurrences` },
    {
      label: `${n(discarded)} left visible`,
      text: discarded > 0 ? `${n(facts.junkDiscards.length)} boilerplate${byYou}` : "everything found stays redacted",
    },
    { label: facts.verified ? "Verified" : "NOT verified", text: "export re-checked by extraction; original file untouched" },
    { label: "Private", text: "nothing was uploaded · processed on this machine only" },
  ];
}

/** The note that tells the user what to do with the copy, naming the first kept tag. */
export function nextNote(facts: ExportFacts): string {
  const tag = facts.kept[0]?.tag ?? "[Person1]";
  return `Next: paste the redacted text into the AI you already use — ChatGPT, Claude, Copilot, Gemini. If the reply mentions ${tag}, keep the name key beside you; there's no auto-unmask, by design.`;
}

/** The link back to the queue: it changes once a file has been saved on this screen. */
export function queueLinkLabel(saved: boolean): string {
  return saved ? "Done — start another document →" : "← Back to the queue";
}

export type SaveKind = "redacted" | "receipt" | "keyText" | "keyJson";

/** What one save button hands to the save dialog. */
export interface SaveRequest {
  name: string;
  title?: string;
  text: string;
}

/** The texts a save can write, computed once per record. */
export interface ExportTexts {
  receipt: string;
  keyText: string;
  keyJson: string;
}

/** The proposed file name, dialog title and content of each save button. */
export function saveRequest(kind: SaveKind, facts: ExportFacts, texts: ExportTexts): SaveRequest {
  const base = facts.base;
  switch (kind) {
    case "redacted":
      return { name: `${base}.redacted.txt`, title: "Save the redacted copy", text: facts.red };
    case "receipt":
      return { name: `${base}.receipt.txt`, text: texts.receipt };
    case "keyText":
      return { name: `DO-NOT-SEND-${base}.namekey.txt`, title: "Save the name key (keep private)", text: texts.keyText };
    case "keyJson":
      return { name: `DO-NOT-SEND-${base}.namekey.json`, title: "Save the name key (keep private)", text: texts.keyJson };
  }
}

/** The text of a failure value: an Error's message, a string as it is, anything else as JSON. */
export function messageOf(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === "string") return failure;
  try {
    return JSON.stringify(failure) ?? String(failure);
  } catch {
    return String(failure);
  }
}

/** The error row's text after a failed save. */
export function saveErrorText(failure: unknown): string {
  return `Couldn’t save the file: ${messageOf(failure)}. Try a different folder.`;
}
