import { describe, expect, it } from "vitest";
import { findTradeNames } from "./tradeNames";
import { foundTexts } from "./testing";

const firms = (text: string) => foundTexts(findTradeNames, text);

describe("findTradeNames", () => {
  it.each([
    ["a firm in running text", "The courier from Larchfield Freight tried twice.", ["Larchfield Freight"]],
    ["a place word that opens the name", "Consultant, Royal Victoria Infirmary", ["Royal Victoria Infirmary"]],
    ["a two-word trade", "Castlebay Building Society\nCustomer Services", ["Castlebay Building Society"]],
    ["a letterhead in capitals", "NORTHSTAR CARD SERVICES\nStatement", ["NORTHSTAR CARD SERVICES"]],
    ["a Vietnamese legal form before the name", "on behalf of Công ty TNHH Gốm Sứ Minh Long about", ["Công ty TNHH Gốm Sứ Minh Long"]],
  ])("finds %s", (_, text, expected) => {
    expect(firms(text)).toEqual(expected);
  });

  it.each([
    ["roles and departments", "Customer Services will call. Finance Services approved."],
    ["a scheme's name", "your National Insurance number and Social Security"],
    ["a given name before a trade word", "Dear Sharon Insurance is due."],
    ["a count before a trade word", "Twelve Electric Vans arrived."],
  ])("leaves %s", (_, text) => {
    expect(firms(text)).toEqual([]);
  });
});
