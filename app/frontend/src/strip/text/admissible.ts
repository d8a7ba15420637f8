import type { MaybeText } from "./types";
import { COMMON_WORDS } from "./wordSets";

/** False for spans too short, short digit runs and lone common words; true for everything else. */
export function isAdmissibleSpan(span: MaybeText): boolean {
  const s = (span ?? "").trim();
  if (s.length < 3) return false;
  if (/^\d+$/.test(s) && s.length < 5) return false;
  if (!/\s/.test(s) && COMMON_WORDS.has(s.toLowerCase())) return false;
  return true;
}
