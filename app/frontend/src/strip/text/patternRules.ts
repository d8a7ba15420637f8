import { replaceEmails } from "./emailScan";
import type { MaybeText, PatternRule } from "./types";

/** Source of the e-mail rule's pattern; `emailMatches` finds the same matches in one pass. */
export const EMAIL_SOURCE = "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}";

function rule(source: string, flags: string, tag: string): PatternRule {
  return { pattern: new RegExp(source, flags), flags, tag };
}

/** The five fixed rules, applied in this order; each works on the previous one's output. */
export const PATTERN_RULES: readonly PatternRule[] = Object.freeze([
  rule(EMAIL_SOURCE, "g", "[email]"),
  rule("\\b[STFGM] ?\\d{7} ?[A-Z]\\b", "gi", "[nric]"),
  // The last digit ends the card number: "(?:\d[ .-]?){13,16}\b" would also swallow the space
  // before a following word ("[card]expires").
  rule("\\b(?:\\d[ .-]?){12,15}\\d\\b", "g", "[card]"),
  rule("(?:\\+?65[\\s-]?)?[689]\\d{3}[\\s-]?\\d{4}\\b", "g", "[phone]"),
  rule("\\b\\d{9,16}\\b", "g", "[number]"),
]);

/** Replaces e-mail addresses, identity-card, card and phone numbers and long digit runs by their fixed tags. */
export function applyPatternRules(text: MaybeText): string {
  // The e-mail rule by its linear scan: the pattern itself is quadratic on long runs of letters.
  let out = replaceEmails(text ?? "", PATTERN_RULES[0].tag);
  for (const r of PATTERN_RULES.slice(1)) {
    // A fresh copy per call: a shared global pattern carries lastIndex between callers.
    out = out.replace(new RegExp(r.pattern.source, r.flags), () => r.tag);
  }
  return out;
}
