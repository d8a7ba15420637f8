import { describe, expect, it } from "vitest";
import { PATTERN_RULES, applyPatternRules } from "./patternRules";

describe("applyPatternRules", () => {
  it.each([
    ["Call +65 6123 4567 or 6123-4567", "Call [phone] or [phone]"],
    ["Ref 123456789 and 12345678", "Ref [number] and 12345678"],
    ["ID S1234567D and s 1234567 d", "ID [nric] and [nric]"],
    ["1234-5678-9012-3456", "[card]"],
    // Regression: the card rule must not swallow the space before the next word.
    ["pay 4111 1111 1111 1111 now", "pay [card] now"],
    ["1234 5678 9012 3456 7", "[card] 7"],
    ["card 4111-1111-1111-1111.", "card [card]."],
    ["write to 123456789@corp.example.com today", "write to [email] today"],
    ["mira.vos+legal@acme-widget.co.uk", "[email]"],
    ["dial 98765432.", "dial [phone]."],
    ["ext x81234567", "ext x[phone]"],
    ["S1234567DX stays", "S1234567DX stays"],
    ["no identifiers here", "no identifiers here"],
  ])("%j becomes %j", (input, expected) => {
    expect(applyPatternRules(input)).toBe(expected);
  });

  it("counts a missing text as empty", () => {
    expect(applyPatternRules(null)).toBe("");
    expect(applyPatternRules(undefined)).toBe("");
  });

  it("gives the same answer on repeated calls (no pattern state leaks between calls)", () => {
    const text = "a@b.com and c@d.org";
    expect(applyPatternRules(text)).toBe("[email] and [email]");
    expect(applyPatternRules(text)).toBe("[email] and [email]");
  });

  it("holds the five rules in order with their flags and tags", () => {
    expect(PATTERN_RULES.map((r) => [r.tag, r.flags, r.pattern.flags])).toEqual([
      ["[email]", "g", "g"],
      ["[nric]", "gi", "gi"],
      ["[card]", "g", "g"],
      ["[phone]", "g", "g"],
      ["[number]", "g", "g"],
    ]);
  });
});
