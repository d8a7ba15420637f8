import type { ChosenCategory } from "../../strip/table";
import { CATEGORY_LOOKS, CHIP_ORDER } from "./categories";
import "./CategoryChips.css";

export interface CategoryChipsProps {
  onChoose(cat: ChosenCategory): void;
  disabled?: boolean;
  /** Names the group for screen readers. */
  label: string;
  dark?: boolean;
}

/** The five category chips, each with its dot, in the order they are offered. */
export function CategoryChips({ onChoose, disabled, label, dark }: CategoryChipsProps) {
  return (
    <div className={dark ? "rv-cat-chips is-dark" : "rv-cat-chips"} role="group" aria-label={label}>
      {CHIP_ORDER.map((cat) => (
        <button key={cat} type="button" className="rv-cat-chip" disabled={disabled} onClick={() => onChoose(cat)}>
          <span className="rv-dot" style={{ background: CATEGORY_LOOKS[cat].strong }} aria-hidden="true" />
          {CATEGORY_LOOKS[cat].chip}
        </button>
      ))}
    </div>
  );
}
