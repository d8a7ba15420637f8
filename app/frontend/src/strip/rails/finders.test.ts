import { describe, expect, it } from "vitest";
import { findCapitalisedRuns, splitFinalPeriod } from "./capitalisedRuns";
import { findDefinedTerms } from "./definedTerms";
import { findStreetAddresses } from "./streetAddresses";
import { ABBREVIATIONS, KNOWN_ACRONYMS, NAME_CONNECTORS, SENTENCE_WORDS } from "./wordSets";

describe("word sets", () => {
  it.each([
    ["SENTENCE_WORDS", SENTENCE_WORDS, 62, "Buyer"],
    ["KNOWN_ACRONYMS", KNOWN_ACRONYMS, 107, "none"],
    ["ABBREVIATIONS", ABBREVIATIONS, 20, "bhd"],
    ["NAME_CONNECTORS", NAME_CONNECTORS, 11, "da"],
  ])("%s holds %i words, the last %s", (_name, set, size, last) => {
    expect(set.size).toBe(size);
    expect([...set].pop()).toBe(last);
  });
});

describe("findDefinedTerms", () => {
  it.each([
    ["curly quotes after ‘the’", "Acme Ltd (the “Company”) and", ["Company"]],
    ["straight quotes, no ‘the’", 'Mira Vos ("Buyer") and Jon ( "Seller" )', ["Buyer", "Seller"]],
    ["distinct, in order", "(“Buyer”) (“Seller”) (“Buyer”)", ["Buyer", "Seller"]],
    ["must begin with a capital", "(“buyer”)", []],
    ["41 characters is the longest", `(“A${"b".repeat(40)}”) (“A${"b".repeat(41)}”)`, [`A${"b".repeat(40)}`]],
    ["no parenthesis, no term", "the “Company”", []],
  ])("%s", (_name, text, expected) => {
    expect(findDefinedTerms(text)).toEqual(expected);
  });
});

describe("findStreetAddresses", () => {
  it.each([
    ["with two places", "at 12 Main Street, Springfield, Ohio today", ["12 Main Street, Springfield, Ohio"]],
    ["abbreviation followed by a word", "1600 Pennsylvania Ave. NW", ["1600 Pennsylvania Ave"]],
    ["not after a digit or period", "v2.12 Main Street", []],
    ["more than five digits", "123456 Main Street", []],
    ["distinct", "12 Main St and 12 Main St", ["12 Main St"]],
    ["one to four words only", "9 Aa Bb Cc Dd Ee Road", []],
    ["a wrapped street is still one", "at 1400 Commerce\nStreet today", ["1400 Commerce\nStreet"]],
    ["US letterhead: the city line is not the street's place", "1400 Commerce Street,\nDallas, TX 75201", ["1400 Commerce Street"]],
    ["UK letterhead: the name below stays out", "12 Main Street, Springfield,\nMira Vos", ["12 Main Street, Springfield"]],
    ["the second place stays on the line", "12 Main Street, Leeds,\nPriya Raman", ["12 Main Street, Leeds"]],
  ])("%s", (_name, text, expected) => {
    expect(findStreetAddresses(text)).toEqual(expected);
  });
});

describe("splitFinalPeriod", () => {
  it.each([
    ["Acme", "Acme", false],
    ["Nova.", "Nova", true],
    ["J.", "J.", false],
    ["U.S.", "U.S.", false],
    ["Corp.", "Corp.", false],
    ["No.", "No.", false],
  ])("%s", (word, core, breakAfter) => {
    expect(splitFinalPeriod(word)).toEqual({ core, breakAfter });
  });
});

const runs = (text: string) => Object.fromEntries(findCapitalisedRuns(text));

describe("findCapitalisedRuns", () => {
  it.each([
    [
      "leading sentence word dropped, ‘of’ joins",
      "The Board of Directors of Acme Widget Holdings met. Mira Vos attended.",
      { "Board of Directors of Acme Widget Holdings": 1, "Mira Vos": 1 },
    ],
    ["abbreviation's period does not end the run", "Acme Corp. and Bank of Nova.", { "Acme Corp. and Bank of Nova": 1 }],
    ["two connectors in a row do not join", "Jan van der Berg", {}],
    ["a comma ends the run", "Smith, John", {}],
    ["a blank line ends the run", "Acme Widget\n\nHoldings", { "Acme Widget": 1 }],
    ["one line feed cuts it, each side asked about", "Acme Widget\nHoldings", { "Acme Widget": 1, Holdings: 1 }],
    ["a sentence-final period ends the run", "Mira Vos. Jon Lee", { "Mira Vos": 1, "Jon Lee": 1 }],
    ["more than three units of white space end it", "Acme    Widget", {}],
    ["frequent single word", "Vos came. Vos left. ask Vos.", { Vos: 3 }],
    ["twice is not enough", "Vos came. Vos left.", {}],
    ["all capitals and camel case on first sight", "ACME uses PayPal", { ACME: 1, PayPal: 1 }],
    ["known acronyms and sentence words never alone", "USA, NYSE, Section, Sections", {}],
    ["codes first, not ordinals or filing forms", "Unit 12B on the 3rd floor, see 10-K and 8K, ACME", { "12B": 1, ACME: 1 }],
    ["short words are too short", "ABC AB", { "ABC AB": 1 }],
  ])("%s", (_name, text, expected) => {
    expect(runs(text)).toEqual(expected);
  });

  // A line break ends a run: each line of a signature block or letterhead is a candidate of its own,
  // never a person joined to the firm below (which would then be classed as one thing).
  it.each([
    ["signature block", "Yours sincerely,\nPriya Raman\nHarwood & Lane LLP", { "Priya Raman": 1, Harwood: 1, "Lane LLP": 1 }],
    ["signature with role line", "Mira Vos\nManaging Partner\nOkafor Legal Services", { "Mira Vos": 1, "Managing Partner": 1, "Okafor Legal Services": 1 }],
    ["UK letterhead", "Harwood Legal\nGreyfriars House\nLondon", { "Harwood Legal": 1, "Greyfriars House": 1, London: 1 }],
    ["US letterhead", "Priya Raman\nCommerce Tower Dallas", { "Priya Raman": 1, "Commerce Tower Dallas": 1 }],
    ["name at a line end, company on the next", "the letter from Mira Vos\nAcme Widget Holdings signed", { "Mira Vos": 1, "Acme Widget Holdings": 1 }],
    ["carriage return and line feed", "Priya Raman\r\nHarwood Lane", { "Priya Raman": 1, "Harwood Lane": 1 }],
    ["a name wrapped over two lines is asked about a word at a time", "signed by Priya\nRaman today", { Priya: 1, Raman: 1 }],
    ["a connector across the break cuts too", "Bank of\nNova Scotia", { Bank: 1, "Nova Scotia": 1 }],
    ["a sentence word cut off is still no candidate", "The\nBoard met", { Board: 1 }],
    ["a sentence end before the break cuts nothing", "Mira left.\nLater Jon", { "Later Jon": 1 }],
  ])("lines: %s", (_name, text, expected) => {
    expect(runs(text)).toEqual(expected);
  });

  it("keeps codes before runs in insertion order", () => {
    expect([...findCapitalisedRuns("Mira Vos holds 7X1 and Jon Lee 7X1")]).toEqual([
      ["7X1", 2],
      ["Mira Vos", 1],
      ["Jon Lee", 1],
    ]);
  });
});
