import { describe, expect, it } from "vitest";
import { findPostcodes, findStreetLines } from "./places";
import { foundTexts } from "./testing";

describe("findPostcodes", () => {
  it.each([
    ["British, London", "London SW1A 1AA", ["SW1A 1AA"]],
    ["British, short outward code", "Glasgow\nG12 8RT", ["G12 8RT"]],
    ["Canadian", "Toronto, ON M5S 1W9", ["M5S 1W9"]],
    ["US after a state code", "Columbus, OH 43215", ["43215"]],
    ["US ZIP+4", "Charlotte, NC 28202-1144.", ["28202-1144"]],
    ["Dutch before the town", "Keizersgracht 412, 1016 GC Amsterdam", ["1016 GC"]],
    ["German after a street line", "Lindenstraße 18, 10969 Berlin", ["10969"]],
    ["French on its own line", "12 rue des Tanneurs\n75011 Paris", ["75011"]],
    ["refused: a standard's number", "certified to ISO 9001 in 2024", []],
    ["refused: five digits after a word that is no region", "Order NO 43215 shipped", []],
    ["refused: five digits inside a sentence", "We shipped 12500 Units to them.", []],
    ["refused: lower-case letters", "see sw1a 1aa", []],
    ["an Irish Eircode", "Arklow, Co. Wicklow Y14 RX30", ["Y14 RX30"]],
    ["a Dublin Eircode", "Dublin 4, D04 Y2K8", ["Dublin 4", "D04 Y2K8"]],
    ["a Dublin district closing a line", "Spencer Dock\nDUBLIN 1\n", ["DUBLIN 1"]],
    ["a Polish postcode with its town", "ul. Przemysłowa 14, 62-080 Tarnowo Podgórne", ["62-080 Tarnowo Podgórne"]],
    ["a Hungarian postcode and town", "1051 Budapest, Nádor utca 7.", ["1051 Budapest"]],
    ["an Indian PIN after its city", "14th Cross, Indiranagar\nBengaluru 560038\n", ["560038"]],
    ["refused: a Dublin district in a sentence", "our office in Dublin 2 is closed", []],
    ["refused: an Eircode shape of digits only", "part D15 1234 shipped", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findPostcodes, text)).toEqual(expected);
  });
});

describe("findStreetLines", () => {
  it.each([
    ["a UK close", "lives at 14 Larkspur Close, Harrow", ["14 Larkspur Close"]],
    ["a mews", "3 Cobden Mews", ["3 Cobden Mews"]],
    ["a wharf with two words", "27 Salt Quay Wharf", ["27 Salt Quay Wharf"]],
    ["a flat before the number", "Flat 4, 19 Tanner Hill, Sheffield", ["Flat 4, 19 Tanner Hill"]],
    ["a US street with its suite", "2200 Mission Street, Suite 400\nSan Francisco", ["2200 Mission Street, Suite 400"]],
    ["a direction after the street", "350 Bloor Street West, Toronto", ["350 Bloor Street West"]],
    ["a Dutch canal address", "Keizersgracht 412, 1016 GC", ["Keizersgracht 412"]],
    ["a German street", "Schillerstraße 44", ["Schillerstraße 44"]],
    ["a French street", "7 avenue Jean Jaurès, 69007 Lyon", ["7 avenue Jean Jaurès"]],
    ["a Spanish street, word first", "Calle de Alcalá 214, 28028 Madrid", ["Calle de Alcalá 214"]],
    ["a Polish street", "ul. Przemysłowa 14, 62-080", ["ul. Przemysłowa 14"]],
    ["a Hungarian street", "1051 Budapest, Nádor utca 7.", ["Nádor utca 7."]],
    ["a Danish street", "Havnegade 39, 1058 København K", ["Havnegade 39"]],
    ["refused: a number and days", "within 14 Business Days", []],
    ["refused: a year above a salutation", "12 May 2025\n\nDear Dr Adeyemi,", []],
    ["refused: a clause number", "Clause 14 Governing Law applies", []],
    ["refused: a street word without a number", "Larkspur Close is quiet", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findStreetLines, text)).toEqual(expected);
  });
});
