import { PIN_SET } from "../../export";
import type { EngineStatus } from "./engineTypes";

export type Tone = "go" | "red" | "amber";

/** How one engine status reads on the rail, the drop screen and the settings screen. */
export interface EngineWording {
  rail: string;
  /** The drop screen's note, or null when the status needs none. */
  drop: string | null;
  settings: string;
  tone: Tone;
}

const WORDING: Record<EngineStatus, EngineWording> = {
  checking: { rail: "Checking engine…", drop: null, settings: "Checking…", tone: "amber" },
  starting: {
    rail: "Engine starting…",
    drop: "The local engine is starting — drops are read now and redacted the moment it’s ready.",
    settings: "Starting — loading the model…",
    tone: "amber",
  },
  ready: { rail: "Engine ready · 127.0.0.1", drop: null, settings: "Running — working entirely inside this computer", tone: "go" },
  offline: {
    rail: "Engine offline",
    drop: "The local engine didn’t come up — only the fixed rules run. Documents open for review with what they find.",
    settings: "Not running — Retry starts it again; the fixed rules still run meanwhile",
    tone: "amber",
  },
  adopted: {
    rail: "Engine ready · 127.0.0.1 (yours)",
    drop: null,
    settings: "Running — a model server you started. Velmora Redact did not verify which weights it loaded.",
    tone: "go",
  },
  nomodel: {
    rail: "Model not found",
    drop: "Model not found — only the fixed rules run. Documents open for review with what they find.",
    settings: "Not running — the model file is missing (see the Model file row)",
    tone: "red",
  },
  nobinary: {
    rail: "No engine installed",
    drop: "No local engine found — only the fixed rules run. Documents open for review with what they find. Settings → Engine shows what to install and where.",
    settings: "Not running — no llama-server executable found. v0.1 does not bundle one; Settings → Engine lists the folders searched.",
    tone: "red",
  },
  refused: {
    rail: "Model refused — hash mismatch",
    drop: "The model file on this machine is not the pinned one, so it was refused. Only the fixed rules run; documents open for review with what they find.",
    settings: "Refused — the model file does not match the pinned SHA-256 and was not loaded (see the Model file row)",
    tone: "red",
  },
};

// Outside the host nothing is started for the user, so two statuses say what the developer must do.
const PREVIEW_WORDING: Partial<Record<EngineStatus, EngineWording>> = {
  starting: {
    rail: "Looking for the engine…",
    drop: "Looking for the local engine…",
    settings: "Looking for a local model server…",
    tone: "amber",
  },
  offline: {
    rail: "Engine offline",
    drop: "The local engine isn’t running — only the fixed rules run. Documents open for review with what they find.",
    settings: "Not running (developer preview — start the local model server, then Retry)",
    tone: "amber",
  },
};

// A build whose pin was never set refuses every file: the refusal is the build's, not the file's.
const NO_PIN_REFUSED: EngineWording = {
  rail: "Model refused — no pin in this build",
  drop: "This build has no model pin set, so it cannot verify any model file and loaded none. Only the fixed rules run; documents open for review with what they find.",
  settings: "Refused — this build’s pin was never set to the model’s published digest, so no model file can be verified or loaded (see the Fingerprint row)",
  tone: "red",
};

/** The wording of a status, inside the host or in developer preview; `pinSet` false for a build
 *  that still carries the placeholder pin. */
export function engineWording(status: EngineStatus, insideHost: boolean, pinSet: boolean = PIN_SET): EngineWording {
  if (status === "refused" && !pinSet) return NO_PIN_REFUSED;
  return (!insideHost && PREVIEW_WORDING[status]) || WORDING[status];
}
