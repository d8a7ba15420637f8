import { describe, expect, it } from "vitest";
import { findPhones } from "./phones";
import { foundTexts } from "./testing";

describe("findPhones", () => {
  it.each([
    ["UK national, London", "Call 020 7946 0123 today.", ["020 7946 0123"]],
    ["UK international with the trunk zero in brackets", "Tel: +44 (0)20 7946 0456.", ["+44 (0)20 7946 0456"]],
    ["UK mobile in a drama range", "Mobile: 07700 900123", ["07700 900123"]],
    ["UK mobile, international form", "or +44 7700 900558, please", ["+44 7700 900558"]],
    ["UK geographic, Leeds", "ring 0113 496 0555", ["0113 496 0555"]],
    ["German with the 00 prefix", "Fon 0049 30 12345678", ["0049 30 12345678"]],
    ["French", "Tél. +33 1 42 68 53 00", ["+33 1 42 68 53 00"]],
    ["Dutch", "bel +31 20 624 1111", ["+31 20 624 1111"]],
    ["Singapore", "call +65 6123 4567", ["+65 6123 4567"]],
    ["US with area code in brackets", "Phone (415) 555-0134.", ["(415) 555-0134"]],
    ["US with periods", "call 555.123.4567 now", ["555.123.4567"]],
    ["US international", "+1 415 555 0172", ["+1 415 555 0172"]],
    ["Irish mobile, national", "ring me on 087 214 6630.", ["087 214 6630"]],
    ["Irish Dublin landline", "Call us on 01 855 3200.", ["01 855 3200"]],
    ["French national", "au studio 04 78 42 19 65 ou", ["04 78 42 19 65"]],
    ["Dutch national", "Tel. 020 623 5718", ["020 623 5718"]],
    ["South African mobile", "cell 082 447 1930", ["082 447 1930"]],
    ["a list: the comma ends each number", "(415) 555-0134, 415.555.0198, 212-555-0199", ["(415) 555-0134", "415.555.0198", "212-555-0199"]],
  ])("finds %s", (_, text, expected) => {
    expect(foundTexts(findPhones, text)).toEqual(expected);
  });

  it.each([
    ["an amount", "Total due £1,250,000.00 by 30 June."],
    ["dates", "Signed 14/03/2024, effective 2024-03-15 and 15.03.2024."],
    ["an invoice number", "Invoice INV-2024-0173 refers."],
    ["a claim reference with slashes", "Claim CLM/2023/00871 is open."],
    ["a customer number with a prefix", "Customer CUS-004417 10969 Berlin"],
    ["a standard's number and a year", "ISO 9001 since 1998, Act 1974."],
    ["an eight-digit account number", "account 41234567"],
    ["a percentage and a time", "3.10% AER from 14:00–16:30"],
  ])("refuses %s", (_, text) => {
    expect(foundTexts(findPhones, text)).toEqual([]);
  });
});
