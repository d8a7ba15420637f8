import { describe, expect, it } from "vitest";
import { findAddressLines, findTagTails } from "./addresses";
import { findKnownNames, findPlatformNames } from "./brands";
import { findPhoneNumbers, findWebAddresses } from "./contact";
import { findIdentifiers, findXbrlMembers } from "./identifiers";
import { findHeaderMetadata } from "./metadata";
import { findAmpersandNames, findInstitutions, findQuotedOrganisations, findSignatures } from "./names";

type Case = [string, string[]];

describe("findWebAddresses", () => {
  it.each<Case>([
    ["Write to mira@acme.com today", []],
    ["See acme.com.sg.", ["acme.com.sg"]],
    ["Visit https://acme.example.org/path?q=1, then", ["https://acme.example.org/path?q=1"]],
    ["at www.acme-widget.co.uk; or", ["www.acme-widget.co.uk"]],
    ["mail mira@acme.com or go to acme.com", ["acme.com"]],
    ["ACME.IO and Acme.Biz", ["ACME.IO", "Acme.Biz"]],
    ["<http://x.io>", ["http://x.io"]],
    ["file.txt and version 1.2", []],
  ])("%j", (text, expected) => {
    expect(findWebAddresses(text)).toEqual(expected);
  });
});

describe("findPhoneNumbers", () => {
  it.each<Case>([
    ["call (555) 010-0199 now", ["(555) 010-0199"]],
    ["call 555-010-0199 or 555.010.0199", ["555-010-0199", "555.010.0199"]],
    ["call +65 6123 4567", ["+65 6123 4567"]],
    ["+44 20 7946 0958 and +1-212-555-0147", ["212-555-0147", "+44 20 7946 0958", "+1-212-555-0147"]],
    ["1234567890", []],
  ])("%j", (text, expected) => {
    expect(findPhoneNumbers(text)).toEqual(expected);
  });
});

describe("findIdentifiers", () => {
  it.each<Case>([
    ["EIN 12-3456789 and SSN 123-45-6789", ["12-3456789", "123-45-6789"]],
    ["UEN 201912345K", ["201912345K"]],
    ["Acme Corp. (NASDAQ: ACME) and (Pink Sheets: ACMW)", ["(NASDAQ: ACME)", "(Pink Sheets: ACMW)", "NASDAQ: ACME"]],
    ["Serial No. 16/123,456 and PCT/US2019/012345", ["16/123,456", "PCT/US2019/012345"]],
    ["PCAOB ID No. 1234 and pcaob 567", ["PCAOB ID No. 1234", "pcaob 567"]],
    ["Commission File Number: 001-12345", ["Commission File Number: 001-12345"]],
    ["See 123 F.3d 456 and 550 U.S. 544", ["123 F.3d 456", "550 U.S. 544"]],
    ["[2019] SGHC 123", ["[2019] SGHC 123"]],
    ["Suit No 123 of 2019 and HC/OC 45/2020", ["Suit No 123 of 2019", "HC/OC 45/2020"]],
    ["Registrar’s Appeals Nos. 12 and 13 of 2021", ["Registrar’s Appeals Nos. 12 and 13 of 2021"]],
    ["FR Doc. 2020-12345; 85 FR 12345; 17 CFR 240.10-5", ["FR Doc. 2020-12345", "85 FR 12345", "17 CFR 240.10-5"]],
    ["15 U.S.C. 78j and Pub. L. 111-203", ["15 U.S.C. 78j", "Pub. L. 111-203"]],
    ["BILLING CODE 4910-13-P", ["BILLING CODE 4910-13-P"]],
    ["48 Statutes at Large, 881", ["48 Statutes at Large, 881"]],
    ["Form 10-K/A and NYSE:ACME.B", ["Form 10-K/A", "NYSE:ACME.B"]],
    ["CIK/0001234-567890 and acme-20191231", ["CIK/0001234-567890", "acme-20191231"]],
    ["CIVIL APPEAL NO. 3 OF 2020 and FILE NO. 001-12345", ["FILE NO. 001-12345", "CIVIL APPEAL NO. 3 OF 2020"]],
    ["REGISTRAR'S APPEAL NO 4 OF 2021; 48 STATUTES AT LARGE 881", ["REGISTRAR'S APPEAL NO 4 OF 2021", "48 STATUTES AT LARGE 881"]],
    ["Call 555-0199 at 10:30", []],
  ])("%j", (text, expected) => {
    expect(findIdentifiers(text)).toEqual(expected);
  });
});

describe("findXbrlMembers", () => {
  it.each<Case>([
    ["acme:WidgetSegmentMember and us-gaap:SegmentsAxis", ["acme:WidgetSegmentMember"]],
    ["DEI:EntityDomain and acme:Region.NorthAxis", ["acme:Region.NorthAxis"]],
    ["ratio 3:4 and acme:Widget", []],
  ])("%j", (text, expected) => {
    expect(findXbrlMembers(text)).toEqual(expected);
  });
});

describe("findSignatures", () => {
  it.each<Case>([
    ["By: /s/ Mira J. Vos\nTitle", ["/s/ Mira J. Vos"]],
    ["/s/Ann O’Hara-Lee Smith Jones Extra", ["/s/Ann O’Hara-Lee Smith Jones"]],
    ["/s/ mira vos", []],
  ])("%j", (text, expected) => {
    expect(findSignatures(text)).toEqual(expected);
  });
});

describe("findInstitutions", () => {
  it.each<Case>([
    [
      "University of Springfield Law School",
      ["Springfield Law School", "Springfield Law", "University of Springfield Law School", "University of Springfield Law"],
    ],
    ["the Acme Widget Foundation said", ["Acme Widget Foundation", "Acme Widget"]],
    ["Springfield Chamber of Commerce", ["Springfield Chamber of Commerce"]],
    ["Acme Tech Research Complex", ["Acme Tech Research Complex", "Acme Tech"]],
  ])("%j", (text, expected) => {
    expect(findInstitutions(text)).toEqual(expected);
  });
});

describe("findHeaderMetadata", () => {
  it.each<Case>([
    ["EX-10.1", ["EX-10.1", "10.1", "10.1*"]],
    ["Exhibit 3.2 attached", ["Exhibit 3.2", "3.2", "3.2*"]],
    ["CAP id 1234567 and acme_ex10-1.htm", ["CAP id 1234567", "acme_ex10-1.htm"]],
    ["acme2019_10k.htm; 0001234567-19-000123", ["acme2019_10k.htm", "0001234567-19-000123"]],
    ["ACME_EX10-1.HTM and exhibit 99.1", ["exhibit 99.1", "ACME_EX10-1.HTM", "99.1", "99.1*"]],
    [
      "Source: Caselaw Access Project — Harvard Law School Library, Cambridge, MA\nNext",
      ["Source: Caselaw Access Project — Harvard Law School Library, Cambridge"],
    ],
  ])("%j", (text, expected) => {
    expect(findHeaderMetadata(text)).toEqual(expected);
  });
});

describe("findAmpersandNames", () => {
  it.each<Case>([
    ["Baker, Vos & Lee LLP advised", ["Baker, Vos & Lee LLP"]],
    ["Smith & Sons Limited", ["Smith & Sons"]],
    ["Johnson &amp; Johnson Inc.", ["Johnson &amp; Johnson Inc."]],
    ["research & development", []],
    // A signature's name above the firm is a person, not part of the firm's name.
    ["Priya Raman\nHarwood & Lane LLP", ["Harwood & Lane LLP"]],
    ["Priya Raman\r\nHarwood & Lane LLP", ["Harwood & Lane LLP"]],
    ["Baker, Vos &\nLee LLP", ["Baker, Vos &\nLee LLP"]],
    ["Baker\nVos\u00a0& Lee\tLLP", ["Vos\u00a0& Lee\tLLP"]],
    // Ordinary words around an ampersand name nobody; a role before the firm is no part of it.
    ["To: Sales & Support", []],
    ["Health & Safety\nPlease remember", []],
    ["Management Accountant, Hargreaves & Lund, Stockport", ["Hargreaves & Lund"]],
    ["Viewing with Carrow & Finch estate agents", ["Carrow & Finch"]],
  ])("%j", (text, expected) => {
    expect(findAmpersandNames(text)).toEqual(expected);
  });
});

describe("findPlatformNames", () => {
  it.each<Case>([
    ["Follow us on LinkedIn and YouTube.", ["LinkedIn", "YouTube"]],
    ["LinkedInPro and myFacebook", []],
    ["linkedin", []],
    ["WeChat_group", ["WeChat"]],
  ])("%j", (text, expected) => {
    expect(findPlatformNames(text)).toEqual(expected);
  });
});

describe("findKnownNames", () => {
  it.each<Case>([
    ["Intel chips", ["Intel"]],
    ["Intelligent design", []],
    ["Wi-Fi 6E and Bluetooth Low Energy, Bluetooth 5.2, UWB, Zigbee and LoRa: standards, no brands", []],
    ["IBM, Apple and apple", ["Apple", "IBM"]],
  ])("%j", (text, expected) => {
    expect(findKnownNames(text)).toEqual(expected);
  });

  it("finds the same names when called twice", () => {
    expect(findKnownNames("Apple")).toEqual(["Apple"]);
    expect(findKnownNames("Apple")).toEqual(["Apple"]);
  });
});

describe("findQuotedOrganisations", () => {
  it.each<Case>([
    ["“Acme Widget Holdings” (“Acme”)", ["Acme Widget Holdings", "Acme"]],
    ['"Bank of the North" ("BNorth")', ["Bank of the North", "BNorth"]],
    ["“Acme Widget” (“Acme”)", []],
  ])("%j", (text, expected) => {
    expect(findQuotedOrganisations(text)).toEqual(expected);
  });
});

describe("findAddressLines", () => {
  it.each<Case>([
    ["1200 MAIN STREET, SUITE 400, Springfield", ["1200 MAIN STREET, SUITE 400, Springfield"]],
    ["Springfield, OH 45501-1234", ["Springfield, OH 45501-1234"]],
    ["Washington, D.C. 20549", ["Washington, D.C. 20549"]],
    ["Singapore 018989 #12-03", ["Singapore 018989", "#12-03"]],
    ["4500 Highway 61 North", ["4500 Highway 61 North"]],
    ["1.5 MAIN STREET", []],
    // A two-line letterhead: the city line must not take the street line's last word.
    ["1400 Commerce Street\nDallas, TX 75201", ["Dallas, TX 75201"]],
    ["Dallas,\nTX 75201 and Dallas, TX\n75201", ["Dallas,\nTX 75201", "Dallas, TX\n75201"]],
    ["Salt Lake\u00a0City, UT 84101", ["Lake\u00a0City, UT 84101"]],
    ["1400 MAIN STREET, Dallas\nMira Vos", ["1400 MAIN STREET, Dallas"]],
    ["1400 MAIN STREET, Fort\u00a0Worth", ["1400 MAIN STREET, Fort\u00a0Worth"]],
  ])("%j", (text, expected) => {
    expect(findAddressLines(text)).toEqual(expected);
  });
});

describe("findTagTails", () => {
  it.each<Case>([
    ["[Address1], Springfield, OH 45501-1234", ["Springfield, OH 45501-1234"]],
    ["[Address2] 018989", ["018989"]],
    ["[Address1], Springfield, OH 45501-12345", []],
    ["Springfield, OH 45501", []],
    ["[PERSON-1] 45501", []],
  ])("%j", (text, expected) => {
    expect(findTagTails(text)).toEqual(expected);
  });
});
