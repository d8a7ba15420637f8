import { isAdmissibleSpan } from "../text";
import type { TableEntry, TaggableEntry } from "./types";

/** Tag label of a class: first letter upper-case, the rest lower-case ("PERSON" → "Person"). */
function classLabel(cls: string): string {
  return cls.charAt(0).toUpperCase() + cls.slice(1).toLowerCase();
}

/**
 * Numbers every distinct admissible span per class, walking the lists in order. The first list in
 * which a span occurs (ignoring case) decides its class and source; skipped spans use up no number,
 * so calling again with the same lists plus new ones keeps every earlier tag.
 */
export function assignTags(lists: ReadonlyArray<ReadonlyArray<TaggableEntry>>): TableEntry[] {
  const counters = new Map<string, number>();
  const taken = new Set<string>();
  const table: TableEntry[] = [];
  for (const list of lists) {
    for (const entry of list) {
      if (!isAdmissibleSpan(entry.span)) continue;
      const lower = entry.span.toLowerCase();
      if (taken.has(lower)) continue;
      taken.add(lower);
      const n = (counters.get(entry.cls) ?? 0) + 1;
      counters.set(entry.cls, n);
      table.push({ ...entry, tag: `[${classLabel(entry.cls)}${n}]` });
    }
  }
  return table;
}
