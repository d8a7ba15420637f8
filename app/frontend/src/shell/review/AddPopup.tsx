import { useEffect, useRef } from "react";
import type { ChosenCategory } from "../../strip/table";
import { popupLabel } from "./addPopup";
import { CategoryChips } from "./CategoryChips";

/** An open add popup: the text, where it stands and how often the text occurs. */
export interface PopupState {
  text: string;
  x: number;
  y: number;
  count: number;
}

export interface AddPopupProps {
  popup: PopupState;
  format(n: number): string;
  onChoose(cat: ChosenCategory): void;
}

/** The dark box over a selection that turns it into a new row. */
export function AddPopup({ popup, format, onChoose }: AddPopupProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  // Keep the box inside the window, whatever the selection's place.
  useEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const width = box.offsetWidth;
    const left = Math.min(Math.max(8, popup.x - width / 2), window.innerWidth - width - 8);
    box.style.left = `${left}px`;
    box.style.top = `${Math.max(8, popup.y)}px`;
  }, [popup]);
  return (
    <div
      ref={boxRef}
      className="rv-add-popup"
      role="dialog"
      aria-label="Redact the selected text"
      style={{ left: popup.x, top: popup.y }}
      data-popup=""
    >
      <div className="rv-add-popup-head">
        <b title={popup.text}>{popupLabel(popup.text)}</b>
        <span className="rv-add-popup-count">×{format(popup.count)}</span>
      </div>
      <CategoryChips dark label="Redact as" onChoose={onChoose} />
    </div>
  );
}
