import type { Find } from "./types";

/** The texts a finder found, in text order. */
export function foundTexts(find: (text: string) => Find[], text: string): string[] {
  return find(text)
    .sort((a, b) => a.start - b.start)
    .map((f) => text.slice(f.start, f.end));
}
