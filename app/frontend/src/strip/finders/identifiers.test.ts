import { describe, expect, it } from "vitest";
import { ibanValid, luhnValid } from "./checksums";
import { findCards, findCuedIdentifiers, findIbans, findNiNumbers, findPrefixedReferences, findSsns, findVatNumbers } from "./identifiers";
import { foundTexts } from "./testing";

describe("check digits", () => {
  it.each([
    ["GB82WEST12345698765432", true],
    ["GB82WEST12345698765433", false],
    ["DE89370400440532013000", true],
    ["DE89370400440532013001", false],
    ["NL91ABNA0417164300", true],
    ["GB82WEST1234569876543", false], // one character short for a British IBAN
    ["XX82WEST12345698765432", false],
  ])("IBAN %s is valid: %s", (iban, valid) => {
    expect(ibanValid(iban)).toBe(valid);
  });

  it.each([
    ["4111111111111111", true],
    ["4111111111111112", false],
    ["378282246310005", true],
    ["5555555555554444", true],
    ["5555555555554445", false],
  ])("Luhn of %s: %s", (digits, valid) => {
    expect(luhnValid(digits)).toBe(valid);
  });
});

describe("findIbans", () => {
  it.each([
    ["in groups of four", "IBAN GB82 WEST 1234 5698 7654 32 please", ["GB82 WEST 1234 5698 7654 32"]],
    ["unbroken", "to DE89370400440532013000.", ["DE89370400440532013000"]],
    ["with a following capitalised code that is not part of it", "NL91 ABNA 0417 1643 00 BIC ABNANL2A", ["NL91 ABNA 0417 1643 00"]],
    ["refused with a wrong check digit", "IBAN GB82 WEST 1234 5698 7654 33", []],
    ["refused when too short for its country", "GB82 WEST 1234 5698", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findIbans, text)).toEqual(expected);
  });
});

describe("findCards", () => {
  it.each([
    ["a Visa number in groups", "card 4111 1111 1111 1111 expired", ["4111 1111 1111 1111"]],
    ["with hyphens", "4111-1111-1111-1111", ["4111-1111-1111-1111"]],
    ["an Amex number in its grouping", "Amex 3782 822463 10005.", ["3782 822463 10005"]],
    ["refused: fails the Luhn check", "card 4111 1111 1111 1112", []],
    ["refused: outside every card range", "ref 1234 5678 9012 3452", []],
    ["refused: one repeated digit", "0000 0000 0000 0000", []],
    ["refused: a long amount", "£4,111,111,111,111,111.00", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findCards, text)).toEqual(expected);
  });
});

describe("findSsns", () => {
  it.each([
    ["hyphenated", "SSN 123-45-6789.", ["123-45-6789"]],
    ["spaced after its name", "Social Security Number: 123 45 6789", ["123 45 6789"]],
    ["refused: area 000", "000-12-3456", []],
    ["refused: area 666", "666-12-3456", []],
    ["refused: area 9xx", "912-34-5678", []],
    ["refused: group 00", "123-00-4567", []],
    ["refused: spaced without its name", "call 123 45 6789", []],
    ["refused: part of a longer number", "1123-45-6789-0", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findSsns, text)).toEqual(expected);
  });
});

describe("findNiNumbers", () => {
  it.each([
    ["spaced", "NI number AB 12 34 56 C.", ["AB 12 34 56 C"]],
    ["unbroken", "NINO: JG103759A", ["JG103759A"]],
    ["refused: a prefix never issued", "GB 12 34 56 A and NK123456B", []],
    ["refused: a letter never used first", "DA123456A", []],
    ["refused: a suffix past D", "AB 12 34 56 E", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findNiNumbers, text)).toEqual(expected);
  });
});

describe("findVatNumbers", () => {
  it.each([
    ["British, anywhere", "Reg. GB 123 4567 89", ["GB 123 4567 89"]],
    ["Dutch, anywhere", "NL123456789B01", ["NL123456789B01"]],
    ["German after its name", "VAT number DE123456789", ["DE123456789"]],
    ["Irish after its name", "VAT Reg No: IE1234567T", ["IE1234567T"]],
    ["French after its name", "TVA FR12345678901", ["FR12345678901"]],
    ["digits only after its name", "VAT registration no. 123 4567 89", ["123 4567 89"]],
    ["refused: a German-looking code without the word", "Part DE123456789 shipped", []],
    ["refused: digits without the word", "Order 123 4567 89", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findVatNumbers, text)).toEqual(expected);
  });
});

describe("findCuedIdentifiers", () => {
  it.each([
    ["a date of birth", "Date of birth: 14 March 1986", ["14 March 1986"]],
    ["a date of birth in figures", "DOB 03/11/1979.", ["03/11/1979"]],
    ["born on, US order", "born on July 2, 1990", ["July 2, 1990"]],
    ["a passport number", "Please bring your passport (passport no. 533401872).", ["533401872"]],
    ["a German passport number", "Passport number C01X00T47", ["C01X00T47"]],
    ["a driving licence number", "driving licence (number WRENF701214T99AB)", ["WRENF701214T99AB"]],
    ["an account number", "to account 41234567, sort code 40-11-62.", ["41234567", "40-11-62"]],
    ["an invoice number", "Invoice no. INV-2024-0173", ["INV-2024-0173"]],
    ["a customer reference", "Customer ref: CUS-004417", ["CUS-004417"]],
    ["a claim reference", "Claim reference: CLM/2023/00871", ["CLM/2023/00871"]],
    ["an employee number", "My employee number is E104772.", ["E104772"]],
    ["a policy number", "Policy number: PLY-88213-04", ["PLY-88213-04"]],
    ["refused: a date that is not a birth date", "Meeting date: 14 March 1986", []],
    ["refused: an invoice's date", "Invoice date: 12/03/2024", []],
    ["refused: the last four digits", "Your account ending 1234", []],
    ["refused: a year after the word", "Invoice 2024 was late.", []],
    ["refused: an amount after the word", "account £1,250.00", []],
    ["refused: a passport with too few digits", "passport photo A1B2C3", []],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findCuedIdentifiers, text)).toEqual(expected);
  });
});

describe("identifiers as people write them", () => {
  it.each([
    ["a month name with hyphens", "DOB: 03-Mar-1961, NHS no.", ["03-Mar-1961"]],
    ["a date in words", "I confirm that she was born 17 June 1988 in Pécs.", ["17 June 1988"]],
    ["an ordinal with 'of'", "date of birth 14th of August 1979", ["14th of August 1979"]],
    ["a passport number a clause after its word", "Bring your passport (for right to work) — I've got your number down as K48291736.", ["K48291736"]],
    ["a company number", "company number 08824517, whose office", ["08824517"]],
    ["a registration number with slashes", "registration number 2014/118392/07 of Cape Town", ["2014/118392/07"]],
    ["spaced digit groups after an account word", "Account number 6604 2291 83 is wrong", ["6604 2291 83"]],
    ["a Danish company number in groups", "CVR no. 38 21 44 90, Havnegade", ["38 21 44 90"]],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findCuedIdentifiers, text)).toEqual(expected);
  });

  it.each([
    ["a purchase order with two prefixes", "Subject: RE: pallets, PO KX-PO-55710", ["KX-PO-55710"]],
    ["a claim with slashes", "Claim reference: CLM/2025/08812", ["CLM/2025/08812"]],
    ["letters glued to digits", "Hospital no.: RVH0048812", ["RVH0048812"]],
    ["a ticket number", "Chat transcript — ticket #448213", ["#448213"]],
    ["refused: a standard", "certified to ISO-9001 and EN-1090", []],
    ["refused: a short code", "COVID-19 rules, band A4, Q3-2025", []],
    ["refused: a year after a prefix", "FY-2025 results", []],
  ])("prefixed reference: %s", (_, text, expected) => {
    expect(foundTexts(findPrefixedReferences, text)).toEqual(expected);
  });

  it.each([
    ["Polish, spaced, after a second cue word", "NIP / VAT: PL 7822 6134 59", ["PL 7822 6134 59"]],
    ["Dutch, dotted", "BTW NL 8531.62.207.B01", ["NL 8531.62.207.B01"]],
    ["French, spaced", "TVA FR 40 803 512 947", ["FR 40 803 512 947"]],
    ["German, spaced", "USt-IdNr. DE 812 745 361", ["DE 812 745 361"]],
    ["Spanish, unbroken", "CIF ESB86412375", ["ESB86412375"]],
    ["refused: too few digits", "VAT 20% applies", []],
  ])("tax number: %s", (_, text, expected) => {
    expect(foundTexts(findVatNumbers, text)).toEqual(expected);
  });
});
