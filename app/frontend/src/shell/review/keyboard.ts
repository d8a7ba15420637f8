/** What a key press on the review screen asks for. */
export type ReviewCommand = "next" | "previous" | "toggle" | "fold" | "confirm" | "ignore" | "undo" | "escape";

const KEYS: Readonly<Record<string, ReviewCommand>> = {
  ArrowDown: "next",
  j: "next",
  ArrowUp: "previous",
  k: "previous",
  d: "toggle",
  D: "toggle",
  x: "toggle",
  f: "fold",
  F: "fold",
  c: "confirm",
  C: "confirm",
  i: "ignore",
  I: "ignore",
  u: "undo",
  U: "undo",
  Escape: "escape",
};

export interface KeyLike {
  key: string;
  ctrlKey: boolean;
  altKey: boolean;
  metaKey: boolean;
}

/** True for a focus target where keys are typing: text inputs, text areas, editable content. */
export function isTypingTarget(target: { tagName?: string; type?: string; isContentEditable?: boolean } | null): boolean {
  if (!target) return false;
  if (target.isContentEditable) return true;
  const tag = (target.tagName ?? "").toUpperCase();
  if (tag === "TEXTAREA") return true;
  if (tag !== "INPUT") return false;
  const type = (target.type ?? "text").toLowerCase();
  return !["button", "checkbox", "radio", "submit", "reset", "range", "color", "file", "image"].includes(type);
}

/** The command of a key press, or null when review leaves it alone. */
export function reviewCommand(event: KeyLike, target: Parameters<typeof isTypingTarget>[0]): ReviewCommand | null {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (isTypingTarget(target)) return null;
  return Object.hasOwn(KEYS, event.key) ? KEYS[event.key] : null;
}
