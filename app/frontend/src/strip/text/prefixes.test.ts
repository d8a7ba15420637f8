import { describe, expect, it } from "vitest";
import { expandPrefixes } from "./prefixes";
import type { SubstitutionEntry } from "./types";

const entry = (span: string, tag: string, cls = "COMPANY", src = "span"): SubstitutionEntry => ({ span, tag, cls, src });

describe("expandPrefixes", () => {
  it.each<[string, SubstitutionEntry[], SubstitutionEntry[]]>([
    [
      "adds the two-word prefix under the same tag",
      [entry("Acme Widget Holdings", "[Company1]")],
      [entry("Acme Widget", "[Company1]", "COMPANY", "prefix:span")],
    ],
    ["skips a leading stop word", [entry("The Acme Group", "[Company1]")], []],
    ["skips a stop word in the first two", [entry("First Capital Bank", "[Company1]")], []],
    ["skips names of two words", [entry("Acme Widget", "[Company1]")], []],
    ["skips other classes", [entry("Acme Widget Street", "[Address1]", "ADDRESS")], []],
    [
      "prefixes persons too, trailing commas and periods removed",
      [entry("Vos, J. Mira", "[Person1]", "PERSON", "rail:name")],
      [entry("Vos, J", "[Person1]", "PERSON", "prefix:rail:name")],
    ],
    ["skips a lower-case word", [entry("Acme widget Holdings", "[Company1]")], []],
    [
      "takes a digit as a capital",
      [entry("3M Singapore Pte Ltd", "[Company1]")],
      [entry("3M Singapore", "[Company1]", "COMPANY", "prefix:span")],
    ],
    [
      "adds nothing when the prefix is already a span",
      [entry("Acme Widget Holdings", "[Company1]"), entry("acme widget", "[Company2]")],
      [],
    ],
    [
      "adds one prefix for two names that share it, with the first one's tag",
      [entry("Acme Widget Holdings", "[Company1]"), entry("Acme Widget Labs", "[Company2]")],
      [entry("Acme Widget", "[Company1]", "COMPANY", "prefix:span")],
    ],
    [
      "keeps initials as a prefix",
      [entry("A. B. Vos", "[Person1]", "PERSON")],
      [entry("A. B", "[Person1]", "PERSON", "prefix:span")],
    ],
  ])("%s", (_name, input, added) => {
    const out = expandPrefixes(input);
    expect(out.slice(0, input.length)).toEqual(input);
    expect(out.slice(input.length)).toEqual(added);
  });

  it("leaves its input untouched and counts a missing list as empty", () => {
    const input = [entry("Acme Widget Holdings", "[Company1]")];
    expandPrefixes(input);
    expect(input).toHaveLength(1);
    expect(expandPrefixes(null)).toEqual([]);
  });
});
