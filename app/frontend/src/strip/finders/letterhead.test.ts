import { describe, expect, it } from "vitest";
import { collectFinds } from "./collect";

const firms = (text: string) =>
  collectFinds(text)
    .filter((f) => f.kind === "letterhead")
    .map((f) => text.slice(f.start, f.end));

describe("findLetterhead", () => {
  it.each([
    ["a name above its address", "Hollybrook\n12 High Street, Tetbury GL8 8AA\n\nDear Sir,", ["Hollybrook"]],
    ["two words and an ampersand", "Quill & Thistle\nUnit 4, Mill Yard, Leeds LS6 2AB\n", ["Quill & Thistle"]],
  ])("finds %s", (_, text, expected) => {
    expect(firms(text)).toEqual(expected);
  });

  it.each([
    ["a heading above an address", "PRIVATE AND CONFIDENTIAL\n12 High Street, Tetbury GL8 8AA\n"],
    ["an addressee with a known given name", "Harriet Okafor\n12 High Street, Tetbury GL8 8AA\n"],
    ["a name with a blank line before the address", "Hollybrook\n\n12 High Street, Tetbury GL8 8AA\n"],
    ["a name on a later line", "Dear all,\nHollybrook\n12 High Street, Tetbury GL8 8AA\n"],
    ["a sentence on the first line", "Thanks for the call today\n12 High Street, Tetbury GL8 8AA\n"],
  ])("leaves %s", (_, text) => {
    expect(firms(text)).toEqual([]);
  });
});
