import { trimSelection } from "../../strip/table";
export const POPUP_MIN = 2;
export const POPUP_MAX = 120;
/** Space between the popup and the selection, and between the popup and the window's edge. */
const POPUP_GAP = 8;
const LABEL_MAX = 26;

/**
 * The text a selection offers for adding, its stray edges (punctuation, spaces) trimmed as the row
 * will be, or null when it is too short or too long.
 */
export function selectionText(raw: string | null | undefined): string | null {
  const text = trimSelection(raw);
  return text.length < POPUP_MIN || text.length > POPUP_MAX ? null : text;
}

/** Plain occurrences ignoring case, at least 1 (the text was selected, so it is there). */
export function plainCount(docText: string, text: string): number {
  const hay = docText.toLowerCase();
  const needle = text.toLowerCase();
  if (needle === "") return 1;
  let count = 0;
  for (let at = hay.indexOf(needle); at >= 0; at = hay.indexOf(needle, at + needle.length)) count += 1;
  return Math.max(1, count);
}

/** The selection's box in window coordinates, as `getBoundingClientRect` gives it. */
export interface SelectionBox {
  left: number;
  top: number;
  bottom: number;
  width: number;
}

/**
 * Where the popup's top-left corner goes, given its measured size: centred over the selection and
 * above it when the whole popup fits there, else below it; when neither side has room, on the side
 * with more, kept inside the window. Its chips wrap, so its height is only known once drawn.
 */
export function popupPosition(
  box: SelectionBox,
  size: { width: number; height: number },
  view: { width: number; height: number },
): { left: number; top: number } {
  const centre = box.left + box.width / 2;
  const left = Math.max(POPUP_GAP, Math.min(centre - size.width / 2, view.width - size.width - POPUP_GAP));
  const above = box.top - POPUP_GAP - size.height;
  const below = box.bottom + POPUP_GAP;
  if (above >= POPUP_GAP) return { left, top: above };
  if (below + size.height <= view.height - POPUP_GAP) return { left, top: below };
  const roomAbove = box.top;
  const roomBelow = view.height - box.bottom;
  const top = roomAbove > roomBelow ? above : below;
  return { left, top: Math.max(POPUP_GAP, Math.min(top, view.height - size.height - POPUP_GAP)) };
}

/** The popup's bold text: cut to 26 characters with "…". */
export function popupLabel(text: string): string {
  return text.length > LABEL_MAX ? text.slice(0, LABEL_MAX) + "…" : text;
}

export type PaneView = "original" | "split" | "redacted";

/** The view the panes open with: the original alone on a narrow window, side by side otherwise. */
export function firstView(innerWidth: number): PaneView {
  return innerWidth < 1200 ? "original" : "split";
}
