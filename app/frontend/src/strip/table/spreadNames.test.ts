import { describe, expect, it } from "vitest";
import { maskIntervals } from "../text";
import { spreadNames } from "./spreadNames";
import type { TableEntry } from "./types";

const row = (span: string, cls: string, tag: string, src = "find:person"): TableEntry => ({ span, cls, src, tag });

/** The document with every row of the table masked by its tag. */
function masked(text: string, table: TableEntry[]): string {
  let out = "";
  let at = 0;
  for (const iv of maskIntervals(text, table.map((e) => ({ text: e.span, tag: e.tag })))) {
    out += text.slice(at, iv.s) + iv.tag;
    at = iv.e;
  }
  return out + text.slice(at);
}

describe("spreadNames", () => {
  it.each([
    [
      "a given name and a surname standing alone",
      "Eoin Walsh signed. Later Eoin called, and Walsh agreed.",
      [row("Eoin Walsh", "PERSON", "[Person1]")],
      "[Person1] signed. Later [Person1] called, and [Person1] agreed.",
    ],
    [
      "a surname with its particle, and the family name of a name written surname first",
      "Patient: DE LA FUENTE, María José\nSra. de la Fuente was admitted. María rested.",
      [row("DE LA FUENTE, María José", "PERSON", "[Person1]")],
      "Patient: [Person1]\nSra. [Person1] was admitted. [Person1] rested.",
    ],
    [
      "initials of listed people in minutes, particles in lower case",
      "Minutes\nPresent: Anna Kowalczyk, Maarten van der Linden\nAK presented. MvdL agreed. Action: A.K.",
      [row("Anna Kowalczyk", "PERSON", "[Person1]"), row("Maarten van der Linden", "PERSON", "[Person2]")],
      "Minutes\nPresent: [Person1], [Person2]\n[Person1] presented. [Person2] agreed. Action: [Person1]",
    ],
    [
      "a company's distinctive first word",
      "The courier from Larchfield Freight Ltd came. Larchfield will call.",
      [row("Larchfield Freight Ltd", "COMPANY", "[Company1]", "find:company")],
      "The courier from [Company1] came. [Company1] will call.",
    ],
  ])("%s take the name's tag", (_, text, table, expected) => {
    expect(masked(text, spreadNames(text, table))).toBe(expected);
  });

  it.each([
    ["initials outside minutes", "Anna Kowalczyk wrote. AK is our code.", [row("Anna Kowalczyk", "PERSON", "[Person1]")], "AK"],
    ["initials in lower case", "Minutes\nPresent: Anna Kowalczyk\nak", [row("Anna Kowalczyk", "PERSON", "[Person1]")], "ak"],
    ["a company's generic first word", "Northern Rail Ltd is late. Northern trains are slow.", [row("Northern Rail Ltd", "COMPANY", "[Company1]", "find:company")], "Northern"],
    [
      "a part two different people share",
      "Adam Nowak and Ewa Nowak came. Nowak spoke.",
      [row("Adam Nowak", "PERSON", "[Person1]"), row("Ewa Nowak", "PERSON", "[Person2]")],
      "Nowak spoke",
    ],
  ])("%s stays readable", (_, text, table, visible) => {
    expect(masked(text, spreadNames(text, table))).toContain(visible);
  });

  it("a lone word the rules found on its own joins its name's tag; a row of another class is left alone", () => {
    const text = "Sharon Hollins of Hollins wrote; Sharon called.";
    const table = [row("Sharon Hollins", "PERSON", "[Person1]"), row("Sharon", "PERSON", "[Person2]"), row("Hollins", "COMPANY", "[Company1]", "find:company")];
    const spread = spreadNames(text, table);
    expect(spread.find((e) => e.span === "Sharon")?.tag).toBe("[Person1]");
    expect(spread.find((e) => e.span === "Hollins")).toEqual(table[2]);
  });

  it("parts spread from a guess stay guesses, and the rows added can each be left visible", () => {
    const text = "Yours,\nXolisa Mbeki\n\nPS Xolisa will call.";
    const spread = spreadNames(text, [row("Xolisa Mbeki", "PERSON", "[Person1]", "find:unsure-person")]);
    expect(spread.map((e) => [e.span, e.src, e.tag])).toEqual([
      ["Xolisa Mbeki", "find:unsure-person", "[Person1]"],
      ["Xolisa", "find:unsure-name-part", "[Person1]"],
    ]);
  });
});
