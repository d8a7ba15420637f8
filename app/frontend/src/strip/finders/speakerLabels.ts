// Speakers in chat exports, call transcripts and messaging logs: "Agent Tomasz:", "Agent (Priyanka):",
// "[12/08/2025, 08:14] Gerrit Jacobs:". A capitalised word before a colon at a line's start is as often
// a label ("Subject:", "Total:"), so a speaker needs a sign: a role word or a message time before it,
// or the same label opening two lines or more.
import { isNonNameWord } from "./wordLists";
import type { Find } from "./types";

const ROLE = "(?:Agent|Advisor|Adviser|Operator|Rep|Engineer|Support|Technician|Caller|Customer|Host)";
const LABEL = new RegExp(
  `^[ \\t]*(\\[[^\\]\\n]{1,30}\\][ \\t]*)?(?:(${ROLE})[ \\t]*\\(?|(\\())?(\\p{Lu}\\p{Ll}+(?:[ \\t]\\p{Lu}\\p{Ll}+)?)\\)?[ \\t]*:(?!\\d)`,
  "gmu",
);

/** Labels that open lines without naming anyone. */
const NOT_SPEAKERS = new Set("action actions note notes item answer question comment comments summary result status update outcome decision issue cause fix impact owner".split(" "));

export function findSpeakerLabels(text: string): Find[] {
  const labels = [...text.matchAll(LABEL)];
  const count = new Map<string, number>();
  for (const m of labels) count.set(m[4], (count.get(m[4]) ?? 0) + 1);
  const out: Find[] = [];
  for (const m of labels) {
    const name = m[4];
    const words = name.split(/[ \t]/);
    if (words.some((w) => isNonNameWord(w) || NOT_SPEAKERS.has(w.toLowerCase()))) continue;
    const signed = m[1] !== undefined || m[2] !== undefined || m[3] !== undefined || (count.get(name) ?? 0) >= 2;
    if (!signed) continue;
    const start = m.index + m[0].lastIndexOf(name);
    out.push({ start, end: start + name.length, cls: "PERSON", kind: "speaker" });
  }
  return out;
}
