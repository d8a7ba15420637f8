/**
 * A finder pattern, optionally with a text that every match contains (a plain string, or a pattern
 * for a choice of words or a case-insensitive word): a text without it is not scanned at all.
 */
export type FinderPattern = RegExp | { readonly pattern: RegExp; readonly needs: string | RegExp };

function worthScanning(text: string, p: FinderPattern): RegExp | null {
  if (p instanceof RegExp) return p;
  const present = typeof p.needs === "string" ? text.includes(p.needs) : p.needs.test(text);
  return present ? p.pattern : null;
}

/** An ordered list of distinct non-empty strings. */
export class Finds {
  private readonly seen = new Set<string>();
  readonly list: string[] = [];

  add(text: string): void {
    if (text.length === 0 || this.seen.has(text)) return;
    this.seen.add(text);
    this.list.push(text);
  }

  /** Adds every match of each pattern in turn, whole (`group` 0) or one group, optionally trimmed. */
  addMatches(text: string, patterns: readonly FinderPattern[], trim: boolean, group = 0): void {
    for (const p of patterns) {
      const pattern = worthScanning(text, p);
      if (pattern === null) continue;
      // matchAll works on a copy, so a shared pattern always searches from the start.
      for (const m of text.matchAll(pattern)) {
        const found = m[group] ?? "";
        this.add(trim ? found.trim() : found);
      }
    }
  }
}
