// What each row of the Engine card says, from the host's answers and the engine status.
import { PLACEHOLDER_PIN } from "../../export";
import type { EngineStatus, Tone } from "../engine";
import type { EngineLocations, ModelCheck } from "../engine/hostAnswers";

export type RowTone = "go" | "red" | "amber" | "muted";

/** A row's text in one tone, with an optional small monospace tail. */
export interface RowText {
  tone: RowTone;
  bold?: boolean;
  text: string;
  /** Small monospace text after the main text, e.g. the digits of a fingerprint. */
  mono?: string;
  /** Drawn fainter than the main text. */
  faintMono?: boolean;
}

/** The first 8 and the last 6 hexadecimal digits of a digest, joined by an ellipsis. */
export function shortDigest(hex: string): string {
  return hex.length <= 14 ? hex : `${hex.slice(0, 8)}…${hex.slice(-6)}`;
}

export const NOT_CHECKED = "not checked yet";
export const NO_PIN =
  "cannot be checked — this build’s pin was never set to the digest published with the model file, so it loads no model ";
export const PREVIEW_FINGERPRINT = "the developer preview does not verify weights";

/** The Fingerprint row, by the verdict of the verifying model check. */
export function fingerprintRow(insideHost: boolean, check: ModelCheck | null, pin: string): RowText {
  if (!insideHost) return { tone: "muted", text: PREVIEW_FINGERPRINT };
  const verdict = check?.verdict;
  if (pin === PLACEHOLDER_PIN) {
    // Every file would "mismatch" the placeholder: say what is really missing, and show the file's
    // own digest so it can be compared with the published one.
    const found = verdict?.state === "mismatch" && "found" in verdict && typeof verdict.found === "string" ? verdict.found : "";
    return { tone: "amber", bold: true, text: NO_PIN, ...(found ? { mono: `(this file: ${shortDigest(found)})` } : {}) };
  }
  switch (verdict?.state) {
    case "verified":
      return { tone: "go", text: "matches the pin — checked byte for byte on this machine ", mono: `(${shortDigest(pin)})`, faintMono: true };
    case "mismatch": {
      const found = "found" in verdict && typeof verdict.found === "string" ? verdict.found : "";
      return {
        tone: "red",
        bold: true,
        text: "DOES NOT match the pin — this file was refused and will not be loaded ",
        mono: `(found ${shortDigest(found)})`,
      };
    }
    case "unreadable": {
      const error = "error" in verdict && typeof verdict.error === "string" ? verdict.error : "";
      return { tone: "red", text: `could not be read all the way through, so it cannot be verified — refused (${error})` };
    }
    default:
      return { tone: "muted", text: NOT_CHECKED };
  }
}

export const MODEL_NOT_FOUND = "not found yet — the app will tell you how to get it on first run";
export const PREVIEW_MODEL_FILE = "handled automatically in the developer preview";

/** The Model file row: the path found, or where the app looks. */
export function modelFileRow(insideHost: boolean, check: ModelCheck | null): RowText {
  if (!insideHost) return { tone: "muted", text: PREVIEW_MODEL_FILE };
  if (check?.found && check.path) return { tone: "muted", text: "", mono: check.path };
  const searched = check?.searched ?? [];
  const where = searched.length > 0 ? ` (it looks in: ${searched.join(" · ")})` : "";
  return { tone: "amber", text: MODEL_NOT_FOUND + where };
}

/** The Engine program row: absent until the host has answered, then the path or what to install. */
export type EngineProgramRow = null | { kind: "found"; path: string } | { kind: "none"; looked: string[]; port: number };

export function engineProgramRow(insideHost: boolean, locations: EngineLocations | null): EngineProgramRow {
  if (!insideHost || !locations) return null;
  if (locations.found) return { kind: "found", path: locations.found };
  return { kind: "none", looked: locations.looked, port: locations.port };
}

/** Retry is offered only where no check is running and the engine is not serving. */
export function retryOffered(status: EngineStatus): boolean {
  return status !== "checking" && status !== "starting" && status !== "ready" && status !== "adopted";
}

/** The colour of the Status row: green for "go", red for "red", amber otherwise. */
export function statusTone(tone: Tone): RowTone {
  return tone === "go" || tone === "red" ? tone : "amber";
}
