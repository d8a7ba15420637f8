import { namePattern } from "./namePattern";
import { applyPatternRules } from "./patternRules";
import { replaceEmails } from "./emailScan";
import type { MaybeText, SubstitutionEntry } from "./types";

/** Longest span first; Array.prototype.sort is stable, so equal lengths keep their order. */
export function byLengthDesc<T extends { span: string }>(entries: readonly T[]): T[] {
  return [...entries].sort((a, b) => (b.span ?? "").length - (a.span ?? "").length);
}

/**
 * The worker's substitution: e-mail addresses hidden whole, then each entry's span, longest first,
 * replaced by its tag in the text as it stands after the longer ones; then the pattern rules.
 */
export function substituteSpans(text: MaybeText, entries: readonly SubstitutionEntry[] | null | undefined): string {
  // Addresses go first, whole: a name tagged inside one would leave its domain readable.
  let out = replaceEmails(text ?? "", "[email]");
  for (const e of byLengthDesc(entries ?? [])) {
    const pattern = namePattern(e.span);
    if (pattern === null) continue;
    const tag = e.tag ?? "";
    out = out.replace(pattern, () => tag);
  }
  return applyPatternRules(out);
}
