import { describe, expect, it } from "vitest";
import { collectFinds } from "./collect";

/** The address rows the rules make of a text, in text order. */
const addresses = (text: string) =>
  collectFinds(text)
    .filter((f) => f.cls === "ADDRESS")
    .map((f) => text.slice(f.start, f.end));

describe("addresses are hidden whole", () => {
  it.each([
    ["a street line, district, town and postcode on one line", "Send it to 12 Alder Row, Headingley, Leeds LS6 2AB today.", ["12 Alder Row, Headingley, Leeds LS6 2AB"]],
    ["a unit and yard without a house number", "Site: Unit 9, Mill Yard, Tanner Lane, Wakefield WF1 3BZ", ["Unit 9, Mill Yard, Tanner Lane, Wakefield WF1 3BZ"]],
    ["a unit after running words", "whose registered office is at Suite 2, 40 Park Row, Leeds LS1 5JL (\"Client\").", ["Suite 2, 40 Park Row, Leeds LS1 5JL"]],
    ["an Irish address with its Eircode", "Kilbride Industrial Estate, Arklow, Co. Wicklow Y14 RX30", ["Kilbride Industrial Estate, Arklow, Co. Wicklow Y14 RX30"]],
    ["a Dublin district and Eircode", "His address is 14 Sandymount Green, Dublin 4, D04 Y2K8 if needed.", ["14 Sandymount Green, Dublin 4, D04 Y2K8"]],
    ["a Polish street and postcode", "ready at our yard, ul. Przemysłowa 14, 62-080 Tarnowo Podgórne. Call", ["ul. Przemysłowa 14, 62-080 Tarnowo Podgórne"]],
    ["a Hungarian postcode, town and street", "ZÖLDMEZŐ KFT.\n1051 Budapest, Nádor utca 7.\n", ["1051 Budapest, Nádor utca 7"]],
    ["a South African street, town and code", "of 18 Bree Street, Cape Town, 8001 (\"Supplier\")", ["18 Bree Street, Cape Town, 8001"]],
    ["a Spanish street-first line and postcode", "Calle de Alcalá 214, 28028 Madrid", ["Calle de Alcalá 214, 28028 Madrid"]],
  ])("%s", (_, text, expected) => {
    expect(addresses(text)).toEqual(expected);
  });

  it.each([
    [
      "a house name, village and town above the postcode; the addressee's line stays a name",
      "Mr J R HOLLOWAY\nCroft House\nBalnain\nDrumnadrochit\nIV63 6TJ\n\nDear Mr Holloway,",
      ["Croft House", "Balnain", "Drumnadrochit", "IV63 6TJ"],
    ],
    [
      "a Dutch block, the country line left out",
      "De Fietsfabriek B.V.\nKeizersgracht 412\n1016 GC Amsterdam\nNetherlands\nKvK 34118829",
      ["Keizersgracht 412", "1016 GC Amsterdam"],
    ],
    [
      "an Indian block up to its PIN",
      "Venkatesh Iyer\nFlat 3B, Sai Residency\n14th Cross, Indiranagar\nBengaluru 560038\nKarnataka, India",
      ["Flat 3B, Sai Residency", "14th Cross, Indiranagar", "Bengaluru 560038"],
    ],
    [
      "a block in capitals",
      "MS FIONA O'SULLIVAN-KERR\nAPARTMENT 14\nTHE MALTINGS\nSPENCER DOCK\nDUBLIN 1\nD01 K7W2\n\nCard number",
      ["APARTMENT 14", "THE MALTINGS", "SPENCER DOCK", "DUBLIN 1", "D01 K7W2"],
    ],
  ])("over the lines of a block, one row per line: %s", (_, text, expected) => {
    expect(addresses(text)).toEqual(expected);
  });

  it.each([
    ["a phone line below", "2 Quarry Lane, Hexham NE46 1AB\nTel 01434 600 112", "Tel 01434 600 112"],
    ["a label line below", "Keizersgracht 412\n1016 GC Amsterdam\nVAT: NL 8531.62.207.B01", "VAT: NL 8531.62.207.B01"],
    ["the next party of an agreement", "at 12 Harbour Street, Springfield, and Mira Vos (the “Buyer”)", "Mira Vos"],
    ["a blank line", "Croft House\nIV63 6TJ\n\nOld Mill Court", "Old Mill Court"],
  ])("stops at %s", (_, text, outside) => {
    for (const a of addresses(text)) expect(a).not.toContain(outside);
  });
});
