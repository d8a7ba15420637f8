import { describe, expect, it } from "vitest";
import { runStructuralBattery } from "./runStructuralBattery";
import type { FoundEntry } from "./types";

const f = (span: string, cls: string, src: string): FoundEntry => ({ span, cls, src });

describe("runStructuralBattery", () => {
  it.each<[string, string, boolean, FoundEntry[]]>([
    ["an e-mail domain is no web address", "Write to mira@acme.com.sg.", false, []],
    ["a bare domain loses its period", "See acme.com.sg.", false, [f("acme.com.sg", "ID", "rail:url")]],
    [
      "phone numbers are PHONE",
      "(555) 010-0199, 555-010-0199 or +65 6123 4567",
      false,
      [
        // Cleaning takes a leading parenthesis off every find, this one's included.
        f("555) 010-0199", "PHONE", "rail:phone"),
        f("555-010-0199", "PHONE", "rail:phone"),
        f("+65 6123 4567", "PHONE", "rail:phone"),
      ],
    ],
    [
      "an exhibit reference gives three ID finds",
      "EX-10.1",
      false,
      [f("EX-10.1", "ID", "rail:header-meta"), f("10.1", "ID", "rail:header-meta"), f("10.1*", "ID", "rail:header-meta")],
    ],
    ["a signature keeps its mark", "/s/ Mira J. Vos", false, [f("/s/ Mira J. Vos", "PERSON", "rail:signature")]],
    [
      "an institution gives four finds",
      "University of Springfield Law School",
      false,
      [
        f("Springfield Law School", "COMPANY", "rail:institution"),
        f("Springfield Law", "COMPANY", "rail:institution"),
        f("University of Springfield Law School", "COMPANY", "rail:institution"),
        f("University of Springfield Law", "COMPANY", "rail:institution"),
      ],
    ],
    ["Limited alone is no suffix", "Smith & Sons Limited", false, [f("Smith & Sons", "COMPANY", "rail:amp-name")]],
    ["platform names are whole words", "LinkedIn, LinkedInPro", false, [f("LinkedIn", "BRAND", "rail:platform")]],
    ["known names are whole words", "Intel, Intelligent", false, [f("Intel", "BRAND", "rail:known-name")]],
    [
      "the earlier finder keeps the class",
      "“Apple Computer Company” (“Apple”)",
      false,
      [f("Apple", "BRAND", "rail:known-name"), f("Apple Computer Company", "COMPANY", "rail:quoted-org")],
    ],
    [
      "finds are cleaned and taken once ignoring case",
      "Acme (NASDAQ: ACME) and acme:WidgetMember",
      false,
      [f("NASDAQ: ACME", "ID", "rail:id"), f("acme:WidgetMember", "ID", "rail:xbrl-member")],
    ],
    ["no tag tails unless asked", "[Address1] 018989", false, []],
    ["tag tails when asked", "[Address1] 018989", true, [f("018989", "ADDRESS", "rail:tag-tail")]],
    ["no tag tails without tags", "Springfield 45501", true, []],
    [
      "a tail already found as an address line stays an address line",
      "[Address1], Springfield, OH 45501-1234",
      true,
      [f("Springfield, OH 45501-1234", "ADDRESS", "rail:address-ext")],
    ],
  ])("%s", (_name, text, tagTails, expected) => {
    expect(runStructuralBattery(text, { tagTails })).toEqual(expected);
  });

  it("runs with no options and on a missing text", () => {
    expect(runStructuralBattery("Intel")).toEqual([f("Intel", "BRAND", "rail:known-name")]);
    expect(runStructuralBattery(null)).toEqual([]);
  });
});
