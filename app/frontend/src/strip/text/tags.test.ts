import { describe, expect, it } from "vitest";
import {
  collapseRepeatedTags,
  displayTag,
  isEntityTag,
  isRuleTag,
  isTagLike,
  splitTags,
  tagLabel,
} from "./tags";

describe("displayTag", () => {
  it.each([
    ["[Person1]", "Person 1"],
    ["[PERSON-1]", "PERSON 1"],
    ["[Company12]", "Company 12"],
    ["[email]", "email"],
    ["[Id3]", "Id 3"],
    ["[nric]", "nric"],
    ["Person1", "Person 1"],
    ["[[Person1]]", "[Person1]"],
    ["", ""],
    [null, ""],
  ])("%j displays as %j", (tag, expected) => {
    expect(displayTag(tag)).toBe(expected);
  });
});

describe("isTagLike", () => {
  it.each([
    ["[Person1]", true],
    ["see [company12] here", true],
    ["[email]", true],
    ["[NUMBER]", true],
    ["Person1", true],
    ["id7", true],
    ["Person1 Vos", false],
    ["[PERSON-1]", false],
    ["[Client1]", false],
    ["Persona", false],
    ["", false],
  ])("%j → %s", (span, expected) => {
    expect(isTagLike(span)).toBe(expected);
  });
});

describe("tag recognisers", () => {
  it.each([
    ["[Person1]", true, false, "Person"],
    ["[PERSON-1]", true, false, "PERSON"],
    ["[Company12]", true, false, "Company"],
    ["[email]", false, true, null],
    ["[Person]", false, false, null],
    ["[Person1] ", false, false, null],
    ["[Per son1]", false, false, null],
  ])("%j: entity %s, rule %s, label %j", (text, entity, rule, label) => {
    expect(isEntityTag(text)).toBe(entity);
    expect(isRuleTag(text)).toBe(rule);
    expect(tagLabel(text)).toBe(label);
  });

  it.each([
    ["[Person1] met [PERSON-2] at [email].", ["", "[Person1]", " met ", "[PERSON-2]", " at ", "[email]", "."]],
    ["no tags [here]", ["no tags [here]"]],
    ["[card][phone]", ["", "[card]", "", "[phone]", ""]],
  ])("splits %j", (text, pieces) => {
    expect(splitTags(text)).toEqual(pieces);
    expect(splitTags(text)).toEqual(pieces);
  });
});

describe("collapseRepeatedTags", () => {
  it.each<[string, string, string[] | undefined, string]>([
    ["five in a row", "[Person1] [Person1] [Person1] [Person1] [Person1]", undefined, "[Person1]"],
    ["two spaces", "[Person1]  [Person1]", undefined, "[Person1]  [Person1]"],
    ["line break", "[Person1]\n[Person1]", undefined, "[Person1]\n[Person1]"],
    ["different tags", "[Person1] [Person2]", undefined, "[Person1] [Person2]"],
    ["followed by a word character", "[Person1] [Person1]s", undefined, "[Person1] [Person1]s"],
    ["followed by punctuation", "[Person1] [Person1].", undefined, "[Person1]."],
    ["hyphenated tags", "[PERSON-1] [PERSON-1]", undefined, "[PERSON-1]"],
    ["listed tag only", "[Person1] [Person1] and [Person2] [Person2]", ["[Person2]"], "[Person1] [Person1] and [Person2]"],
    ["empty list", "[Person1] [Person1]", [], "[Person1] [Person1]"],
    ["no entity tag in list", "[email] [email] [Person1] [Person1]", ["[email]", "Person1"], "[email] [email] [Person1] [Person1]"],
    ["rule tags never", "[email] [email]", undefined, "[email] [email]"],
  ])("%s", (_name, text, tags, expected) => {
    expect(collapseRepeatedTags(text, tags)).toBe(expected);
  });

  it.each([
    [256, 1],
    [257, 2],
  ])("collapses a run of %i tags to %i within eight rounds", (run, left) => {
    const text = Array(run).fill("[Person1]").join(" ");
    expect(collapseRepeatedTags(text).split(" ")).toHaveLength(left);
  });

  it("counts a missing text as empty", () => {
    expect(collapseRepeatedTags(null)).toBe("");
  });
});
