import type { ChosenCategory, EntityRecord } from "../../strip/table";
import { displayTag } from "../../strip/text";
import { CategoryChips } from "./CategoryChips";
import { guidedReason, snippetOf } from "./rowView";

export interface GuidedCardProps {
  rows: readonly EntityRecord[];
  row: EntityRecord;
  pending: number;
  docText: string;
  chipsOpen: boolean;
  format(n: number): string;
  onConfirm(): void;
  onLeave(): void;
  onToggleChips(): void;
  onCategory(cat: ChosenCategory): void;
  cardRef: React.RefObject<HTMLElement | null>;
}

/** The card that walks the pending rows one at a time, with why each needs a look. */
export function GuidedCard({ rows, row, pending, docText, chipsOpen, format, onConfirm, onLeave, onToggleChips, onCategory, cardRef }: GuidedCardProps) {
  const snippet = snippetOf(docText, row.text);
  return (
    <section ref={cardRef} className="rv-guided" aria-label="Guided review" tabIndex={-1}>
      <div className="rv-guided-top">
        <h3 className="rv-guided-title">Guided review</h3>
        <span className="rv-guided-count">{format(pending)} to go</span>
      </div>
      <p className="rv-guided-text">
        <b>{row.text}</b>
      </p>
      {snippet && (
        <p className="rv-guided-snippet">
          {snippet.before}
          <mark>{snippet.match}</mark>
          {snippet.after}
        </p>
      )}
      <p className="rv-guided-reason">{guidedReason(rows, row)}</p>
      <div className="rv-guided-actions">
        <button type="button" className="rv-btn rv-btn-red" onClick={onConfirm}>
          Confirm — redact as {displayTag(row.tag)}
        </button>
        <button type="button" className="rv-btn" onClick={onLeave}>
          Not sensitive — leave readable
        </button>
        <button type="button" className={chipsOpen ? "rv-btn is-on" : "rv-btn"} aria-expanded={chipsOpen} onClick={onToggleChips}>
          Redact as other…
        </button>
      </div>
      {chipsOpen && <CategoryChips label={`Redact “${row.text}” as`} onChoose={onCategory} />}
      <p className="rv-key-hint">
        <kbd>C</kbd> confirm · <kbd>I</kbd> leave readable
      </p>
    </section>
  );
}
