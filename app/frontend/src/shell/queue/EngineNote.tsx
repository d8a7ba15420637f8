export interface EngineNoteProps {
  text: string | null;
  failed: boolean;
  onRetry(): void;
  /** Opens the first-run screen, where the model file can be chosen. */
  onSetup?: () => void;
}

export const SETUP_MODEL = "Set up the model…";

/** The engine's note on the queue screen: an alert banner when the engine failed, else an amber line. */
export function EngineNote({ text, failed, onRetry, onSetup }: EngineNoteProps) {
  if (!text) return null;
  const setup = onSetup && (
    <button type="button" className="btn btn-small" onClick={onSetup}>
      {SETUP_MODEL}
    </button>
  );
  if (!failed) {
    return (
      <p className="engine-line">
        {text}
        {setup && <> {setup}</>}
      </p>
    );
  }
  return (
    <div className="engine-banner" role="alert">
      <span className="engine-banner-mark" aria-hidden="true">
        ⚠
      </span>
      <span className="engine-banner-text">{text}</span>
      {setup}
      <button type="button" className="btn btn-small" onClick={onRetry}>
        Retry engine
      </button>
    </div>
  );
}
