import { maskIntervals, renderFromIntervals } from "../strip/text";
import type { MaskInterval } from "../strip/text/types";
import type { ExportRecord } from "./exportRecord";

// A passage is named by its first words, enough to find it again in the document.
const NAMED_CHARS = 60;

/**
 * The receipt's line on the text the author hid in a Word document, or null when there is none. Each
 * passage is named as it leaves, redacted: a passage that holds a name would otherwise carry it into
 * the receipt, which travels with the export.
 */
export function hiddenPassagesLine(record: ExportRecord): string | null {
  const passages = record.hiddenPassages ?? [];
  const text = record.text ?? "";
  if (passages.length === 0 || text === "") return null;
  const intervals = maskIntervals(text, record.entities ?? []);
  const named = passages.map(({ s, e }, i) => `${i + 1}: “${shortened(redactedSlice(text, intervals, s, e))}”`);
  const count = passages.length === 1 ? "1 passage" : `${passages.length} passages`;
  return `hidden text: ${count} the author hid in the Word file read and redacted like the body — ${named.join("; ")}`;
}

/** The slice of `text` from `s` to `e` as the export writes it: a mask that reaches into it hides its part. */
function redactedSlice(text: string, intervals: readonly MaskInterval[], s: number, e: number): string {
  const inside = intervals
    .filter((iv) => iv.e > s && iv.s < e)
    .map((iv) => ({ ...iv, s: Math.max(iv.s, s) - s, e: Math.min(iv.e, e) - s }));
  return renderFromIntervals(text.slice(s, e), inside);
}

function shortened(passage: string): string {
  const flat = passage.replace(/\s+/g, " ").trim();
  return flat.length > NAMED_CHARS ? `${flat.slice(0, NAMED_CHARS).trimEnd()}…` : flat;
}
