// Bringing the model file in from wherever the user keeps it: the native open dialog, then the host
// hashes it against the pin (progress shown) and, only on a match, links or copies it into the
// models folder; then the engine is started.

/** What the first-run screen shows of an import. */
export type ImportView =
  | { step: "idle" }
  | { step: "choosing" }
  | { step: "hashing"; percent: number }
  | { step: "copying"; percent: number }
  | { step: "done"; path: string }
  | ({ step: "failed" } & ImportFailureFacts);

/**
 * A failed import as the screen needs it: the host's words, and the file it left in the models
 * folder (display path) when it could not remove one — told by the host as a field of its own.
 */
export interface ImportFailureFacts {
  message: string;
  leftBehind?: string;
}

export interface ImportDeps {
  /** The native open dialog: a path, or null when the user cancels. */
  choose(): Promise<unknown>;
  /** The host's import of a chosen path: `{path, linked}`, or rejects with `{kind, message, leftBehind?}`. */
  importModel(path: string): Promise<unknown>;
  /** `{phase, done, total}` of the running import. */
  progress(): Promise<unknown>;
  /** Runs `tick` every `ms` until the answer is called. */
  every(ms: number, tick: () => void): () => void;
  /** The model is in place: start the engine again. */
  startEngine(): void;
}

export const PROGRESS_POLL_MS = 200;
export const NOTHING_COPIED = "Nothing was copied into the models folder.";

/** The share of the work done, 0 to 100, from a progress answer; null when it is not one. */
export function progressView(answer: unknown): ImportView | null {
  const a = answer as { phase?: unknown; done?: unknown; total?: unknown } | null;
  if (!a || (a.phase !== "hashing" && a.phase !== "copying")) return null;
  const done = typeof a.done === "number" ? a.done : 0;
  const total = typeof a.total === "number" ? a.total : 0;
  const percent = total > 0 ? Math.min(100, Math.floor((done * 100) / total)) : 0;
  return { step: a.phase, percent };
}

/**
 * What the screen says of a failed import: the host's words as a sentence, then that nothing was
 * copied — unless the host names a file it left in the models folder, which the line must not deny.
 */
export function failureLine(failure: ImportFailureFacts): string {
  const message = failure.message.trimEnd();
  const sentence = /[.!?…)]$/.test(message) ? message : `${message}.`;
  return failure.leftBehind === undefined ? `✗ ${sentence} ${NOTHING_COPIED}` : `✗ ${sentence}`;
}

/** A piece of a failure line: plain words, or a 64-digit digest with the punctuation that follows it. */
export interface LinePiece {
  text: string;
  digest: boolean;
}

/**
 * Splits a line at its SHA-256 digests, so that each can be set apart and kept whole: a digest is
 * as wide as the box it stands in, and broken anywhere it reads as two numbers.
 */
export function digestPieces(line: string): LinePiece[] {
  return line
    .split(/([0-9A-F]{64}[.,;]?)/)
    .filter((text) => text !== "")
    .map((text) => ({ text, digest: /^[0-9A-F]{64}/.test(text) }));
}

/** The host's failure as one line of text. */
export function failureText(failure: unknown): string {
  if (failure && typeof failure === "object" && typeof (failure as { message?: unknown }).message === "string") {
    return (failure as { message: string }).message;
  }
  return failure instanceof Error ? failure.message : String(failure);
}

/** The host's failure as the screen shows it: its words, and the file it left behind if it names one. */
export function failureFacts(failure: unknown): ImportFailureFacts {
  const message = failureText(failure);
  const left = failure && typeof failure === "object" ? (failure as { leftBehind?: unknown }).leftBehind : undefined;
  return typeof left === "string" && left !== "" ? { message, leftBehind: left } : { message };
}

/** Runs one import from the dialog to the engine start, telling `show` every change. */
export async function runModelImport(deps: ImportDeps, show: (view: ImportView) => void): Promise<ImportView> {
  const finish = (view: ImportView) => {
    show(view);
    return view;
  };
  show({ step: "choosing" });
  let path: unknown;
  try {
    path = await deps.choose();
  } catch (failure) {
    return finish({ step: "failed", ...failureFacts(failure) });
  }
  if (typeof path !== "string" || path === "") return finish({ step: "idle" });

  let settled = false;
  show({ step: "hashing", percent: 0 });
  const stop = deps.every(PROGRESS_POLL_MS, () => {
    deps.progress().then(
      (answer) => {
        const view = progressView(answer);
        // A late answer must not cover the outcome.
        if (view && !settled) show(view);
      },
      () => {},
    );
  });
  try {
    const done = (await deps.importModel(path)) as { path?: unknown } | null;
    settled = true;
    stop();
    deps.startEngine();
    return finish({ step: "done", path: typeof done?.path === "string" ? done.path : path });
  } catch (failure) {
    settled = true;
    stop();
    return finish({ step: "failed", ...failureFacts(failure) });
  }
}
