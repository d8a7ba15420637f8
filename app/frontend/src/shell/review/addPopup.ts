export const POPUP_MIN = 2;
export const POPUP_MAX = 120;
const POPUP_RISE = 52;
const LABEL_MAX = 26;

/** The text a selection offers for adding, or null when it is too short or too long. */
export function selectionText(raw: string | null | undefined): string | null {
  const text = (raw ?? "").trim();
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

/** Where the popup goes: horizontal centre on the box's centre, top 52 px above the box's top. */
export function popupPlace(box: { left: number; top: number; width: number }): { x: number; y: number } {
  return { x: box.left + box.width / 2, y: box.top - POPUP_RISE };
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
