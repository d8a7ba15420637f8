import { describe, expect, it } from "vitest";
import { findSurvivors } from "./checks";
import { spareLowerCase } from "./caseRule";
import { renderRedacted } from "./mask";
import type { MaskRow } from "./types";

// Regression: matching ignores case, so a person called "Will" turned "the builder will be there" into
// "the builder [Person3] be there", and a false row "Bridge" hid every "bridge" of a history text.
describe("a row of ordinary words spares them in lower case", () => {
  const will: MaskRow = { text: "Will", tag: "[Person3]", cls: "PERSON" };
  const bridge: MaskRow = { text: "Bridge", tag: "[Address1]", cls: "ADDRESS" };

  it.each<[string, string, MaskRow[], string]>([
    ["will", "Will Harper called: the builder will be there. WILL.", [will], "[Person3] Harper called: the builder will be there. [Person3]."],
    ["bridge", "The bridge at Bridge End was rebuilt; BRIDGE HOUSE faces the bridge.", [bridge], "The bridge at [Address1] End was rebuilt; [Address1] HOUSE faces the bridge."],
    ["case-free will", "Will Harper called: the builder will be there.", [{ ...will, caseFree: true }], "[Person3] Harper called: the builder [Person3] be there."],
    ["a row typed in lower case", "Will Harper called: the builder will be there.", [{ ...will, text: "will" }], "[Person3] Harper called: the builder [Person3] be there."],
    ["a name that is no ordinary word", "mira vos and Mira Vos", [{ text: "Mira Vos", tag: "[Person1]" }], "[Person1] and [Person1]"],
  ])("%s", (_name, text, rows, expected) => {
    const red = renderRedacted(text, rows);
    expect(red).toBe(expected);
    // What is left in lower case is the row's choice, not a survivor.
    expect(findSurvivors(red, rows)).toEqual([]);
  });

  it("still fails the check on a capitalised occurrence left in the copy", () => {
    expect(findSurvivors("the builder will be there. Will came.", [will])).toEqual([will]);
    expect(findSurvivors("the builder will be there.", [{ ...will, caseFree: true }])).toHaveLength(1);
  });

  it.each([
    ["Will", true],
    ["Bridge Street", true],
    ["will", false],
    ["Mira", false],
    ["Will Harper", false],
    ["l'Église", false],
    ["INV-88412-ZX", false],
    ["Lantern7", false],
  ])("spareLowerCase(%j) is %s", (span, spared) => {
    expect(spareLowerCase(span)).toBe(spared);
  });
});
