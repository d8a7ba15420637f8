export interface EngineNoteProps {
  text: string | null;
  failed: boolean;
  onRetry(): void;
}

/** The engine's note on the queue screen: an alert banner when the engine failed, else an amber line. */
export function EngineNote({ text, failed, onRetry }: EngineNoteProps) {
  if (!text) return null;
  if (!failed) return <p className="engine-line">{text}</p>;
  return (
    <div className="engine-banner" role="alert">
      <span className="engine-banner-mark" aria-hidden="true">
        ⚠
      </span>
      <span className="engine-banner-text">{text}</span>
      <button type="button" className="btn btn-small" onClick={onRetry}>
        Retry engine
      </button>
    </div>
  );
}
