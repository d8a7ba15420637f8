import { useEffect, useRef, useState } from "react";
import { chooseModelFile, importModel, modelImportProgress } from "../engine/hostCommands";
import { digestPieces, failureLine, runModelImport, type ImportDeps, type ImportView } from "./modelImport";

export interface ModelImportBoxProps {
  /** The model is in place: start the engine again (the shell's retry). */
  onModelInPlace(): void;
  /** Replaces the host for tests of the screen. */
  deps?: Omit<ImportDeps, "startEngine" | "every">;
}

const hostDeps = { choose: chooseModelFile, importModel, progress: modelImportProgress };

function every(ms: number, tick: () => void): () => void {
  const id = window.setInterval(tick, ms);
  return () => window.clearInterval(id);
}

const LABELS = { hashing: "Checking the file against the pin…", copying: "Copying it into the models folder…" } as const;

/** "Choose the model file…" and what follows: the hash and copy with their progress, then the outcome. */
export function ModelImportBox({ onModelInPlace, deps = hostDeps }: ModelImportBoxProps) {
  const [view, setView] = useState<ImportView>({ step: "idle" });
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const busy = view.step === "choosing" || view.step === "hashing" || view.step === "copying";

  const start = () => {
    void runModelImport({ ...deps, every, startEngine: onModelInPlace }, (next) => {
      if (mounted.current) setView(next);
    });
  };

  return (
    <div className="wzstat model-import">
      <p className="model-import-lead">
        Have the file somewhere else, say in Downloads? Choose it here: the app hashes it, and only if it matches the pin
        below does it put it in its models folder and start the engine.
      </p>
      <button type="button" className="btn btn-dark" onClick={start} disabled={busy}>
        Choose the model file…
      </button>
      {(view.step === "hashing" || view.step === "copying") && (
        <div className="model-import-progress">
          <span className="model-import-label">
            {LABELS[view.step]} {view.percent}%
          </span>
          <div
            className="model-import-bar"
            role="progressbar"
            aria-label={LABELS[view.step]}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={view.percent}
          >
            <div className="model-import-fill" style={{ width: `${view.percent}%` }} />
          </div>
        </div>
      )}
      {view.step === "done" && (
        <p className="model-import-done" role="status">
          ✓ The model is in place at <span className="model-import-path">{view.path}</span> — the engine is starting.
        </p>
      )}
      {view.step === "failed" && (
        <p className="model-import-failed" role="alert">
          {digestPieces(failureLine(view)).map((piece, i) =>
            piece.digest ? (
              <span key={i} className="model-import-digest">
                {piece.text}
              </span>
            ) : (
              piece.text
            ),
          )}
        </p>
      )}
    </div>
  );
}
