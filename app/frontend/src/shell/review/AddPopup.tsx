import { useLayoutEffect, useRef } from "react";
import type { ChosenCategory } from "../../strip/table";
import { popupLabel, popupPosition, type SelectionBox } from "./addPopup";
import { CategoryChips } from "./CategoryChips";

/** An open add popup: the text, the box of the selection it belongs to and how often the text occurs. */
export interface PopupState {
  text: string;
  box: SelectionBox;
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
  // Placed by its drawn size before it is painted, so it never shows over the selected text.
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const place = popupPosition(
      popup.box,
      { width: box.offsetWidth, height: box.offsetHeight },
      { width: window.innerWidth, height: window.innerHeight },
    );
    box.style.left = `${place.left}px`;
    box.style.top = `${place.top}px`;
  }, [popup]);
  return (
    <div
      ref={boxRef}
      className="rv-add-popup"
      role="dialog"
      aria-label="Redact the selected text"
      style={{ left: popup.box.left, top: popup.box.bottom }}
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
