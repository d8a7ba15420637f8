import { describe, expect, it } from "vitest";
import { findFragments, findSurvivors, occursIn } from "./checks";
import { renderRedacted } from "./mask";
import type { MaskRow } from "./types";

describe("occursIn", () => {
  it.each([
    ["Mira Vos signed", "mira   vos", true],
    ["Mira Voss signed", "Mira Vos", false],
    ["[Person1] signed", "Person", false],
    ["call (555) 010-0199", "(555) 010-0199", true],
    ["anything", "", false],
    ["anything", "   ", false],
    ["", "Vos", false],
    [null, "Vos", false],
  ])("%j holds %j → %s", (text, span, expected) => {
    expect(occursIn(text, span)).toBe(expected);
  });
});

const row = (text: string, tag: string, extra: Partial<MaskRow> = {}): MaskRow => ({ text, tag, ...extra });

describe("findSurvivors", () => {
  it.each<[string, string, MaskRow[], string[]]>([
    ["nothing survives a full render", "Mira Vos met Acme Ltd.", [row("Mira Vos", "[Person1]"), row("Acme Ltd", "[Company1]")], []],
    ["a dead row is not a survivor", "Mira Vos met Acme Ltd.", [row("Mira Vos", "[Person1]", { dead: true })], []],
    // The rule tag put in after the entity tags spells the row's word again.
    ["a row spelled by a rule tag survives", "Write to vos@acme.com by email", [row("email", "[Id1]")], ["email"]],
  ])("%s", (_name, text, rows, expected) => {
    const redacted = renderRedacted(text, rows);
    expect(findSurvivors(redacted, rows).map((r) => r.text)).toEqual(expected);
  });

  it("returns the rows themselves", () => {
    const rows = [row("Mira Vos", "[Person1]", { key: "e0" } as Partial<MaskRow>)];
    expect(findSurvivors("Mira Vos", rows)[0]).toBe(rows[0]);
  });
});

describe("findFragments", () => {
  it.each<[string, string, MaskRow[], string[]]>([
    ["a first name standing alone", "Mira Vos signed; Mira agreed.", [row("Mira Vos", "[Person1]")], ["Mira"]],
    ["short words and stop words are skipped", "Acme Holdings Ltd; Acme and Holdings, Ltd.", [row("Acme Holdings Ltd", "[Company1]")], ["Acme"]],
    ["a dead row's words are not searched", "Mira Vos signed; Mira agreed.", [row("Mira Vos", "[Person1]", { dead: true })], []],
    ["a word is a run of letters or digits", "O’Brien-Lee Partners; Brien", [row("O’Brien-Lee Partners", "[Company1]")], ["Brien"]],
    ["a word left in a variant form is a fragment", "Kierkegård−Holm AS; Kierke-\ngård", [row("Kierkegård-Holm AS", "[Company1]")], ["Kierkegård"]],
    ["the same word is listed once", "Mira Vos, Mira Tan; Mira", [row("Mira Vos", "[Person1]"), row("Mira Tan", "[Person2]")], ["Mira"]],
    ["a word inside a longer word is no fragment", "Mira Vos; Miranda", [row("Mira Vos", "[Person1]")], []],
  ])("%s", (_name, text, rows, expected) => {
    expect(findFragments(renderRedacted(text, rows), rows)).toEqual(expected);
  });

  it("keeps words that differ in case apart", () => {
    const rows = [row("Mira Vos", "[Person1]"), row("MIRA Tan", "[Person2]")];
    expect(findFragments("mira", rows)).toEqual(["Mira", "MIRA"]);
  });
});
