import { describe, expect, it } from "vitest";
import { findCapitalsNames } from "./capitalsNames";
import { foundTexts } from "./testing";

const names = (text: string) => foundTexts(findCapitalsNames, text);

describe("findCapitalsNames", () => {
  it.each([
    ["a title before a name in a court heading", "BETWEEN\n\nMR KOFI ADJEI-MENSAH\nClaimant", ["KOFI ADJEI-MENSAH"]],
    ["initials and a surname", "Mr J R HOLLOWAY\nCroft House", ["J R HOLLOWAY"]],
    ["dotted initials after a signing line", "Signed by A. J. GALBRAITH for SOLWAY", ["A. J. GALBRAITH"]],
    ["a card-holder line", "Cardholder: A OKAFOR-JONES", ["A OKAFOR-JONES"]],
    ["a known given name first", "Signed by METTE KRISTIANSEN for NORDLYS MARINE APS", ["METTE KRISTIANSEN"]],
    ["a Vietnamese family name first", "NGUYỄN THỊ LAN\nFlat 12", ["NGUYỄN THỊ LAN"]],
    ["a surname first with a comma", "Patient: DE LA FUENTE, María José", ["DE LA FUENTE, María José"]],
  ])("finds %s", (_, text, expected) => {
    expect(names(text)).toEqual(expected);
  });

  it.each([
    ["a heading of document words", "WITNESS STATEMENT OF THE CLAIMANT"],
    ["a firm with its legal form", "NORTHWAY AUTOS LIMITED\nDefendant"],
    ["capitals of unknown words", "SUPPLY AGREEMENT\nSCHEDULE ONE"],
    ["an initial and an acronym inside a sentence", "Council tax band C. EPC rating D."],
    ["a surname-first entry without a known given name", "ACCOUNTS, Payable Team"],
  ])("leaves %s", (_, text) => {
    expect(names(text)).toEqual([]);
  });
});
