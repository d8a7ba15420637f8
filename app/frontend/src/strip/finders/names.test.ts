import { describe, expect, it } from "vitest";
import { findCompanies, findNames, findPersons, tokensOf } from "./names";
import { foundTexts } from "./testing";

const persons = (text: string) => findNames(text).persons;
const personTexts = (text: string) => foundTexts(persons, text);

describe("findPersons", () => {
  it.each([
    ["a known given name and a surname", "Please call Harriet Olusegun today.", ["Harriet Olusegun"]],
    ["an honorific before an unknown name", "Dear Ms Okafor,", ["Okafor"]],
    ["an honorific with its period", "met Dr. Venkataraman", ["Venkataraman"]],
    ["particles inside the name", "Pieter van der Berg signed.", ["Pieter van der Berg"]],
    ["an apostrophe", "Callum O'Neill called.", ["Callum O'Neill"]],
    ["accents and a hyphen", "José Álvarez-García will attend.", ["José Álvarez-García"]],
    ["an initial", "report to H. Olusegun, Head of Claims", ["H. Olusegun"]],
    ["a signing cue before an unknown name", "Witnessed by Thandeka Mbeki", ["Thandeka Mbeki"]],
    ["a form's label", "Policyholder: Olamide Adeyemi", ["Olamide Adeyemi"]],
    ["a given name in a salutation", "Hi Harriet,\nThanks.", ["Harriet"]],
    ["a sentence's first word before the name", "Call Harriet Okafor today.", ["Harriet Okafor"]],
    ["a given name alone on a signature line", "Best,\nTobias\n", ["Tobias"]],
    ["first and last names alone once the full name is known", "Harriet Olusegun joined. Harriet met Olusegun's team.", ["Harriet Olusegun", "Harriet", "Olusegun"]],
    ["a surname with particles alone", "Pieter van der Berg joined; van der Berg spoke.", ["Pieter van der Berg", "van der Berg"]],
    ["police ranks in capitals", "PC Dawson and DI Hargreaves arrived.", ["Dawson", "Hargreaves"]],
    ["titles of other languages and offices", "Frau Weber, Herr Schulz, Mme Rousseau, Cllr Ridley and Judge Frost", ["Weber", "Schulz", "Rousseau", "Ridley", "Frost"]],
    ["a title before particles", "Sra. de la Fuente was admitted.", ["de la Fuente"]],
    ["an Irish particle", "Mr Ó Briain (the landlord) agreed.", ["Ó Briain"]],
    ["an Irish surname with its particle", "Máire Ní Chonaill reported.", ["Máire Ní Chonaill"]],
    ["a Hungarian name, family name first", "Kind regards,\n\nKovács Eszter\nHR Manager", ["Kovács Eszter"]],
    ["a Vietnamese name", "Best regards,\nLê Minh Tuấn\nExport", ["Lê Minh Tuấn"]],
    ["a distinctive given name alone in running text", "her son Eoin will call on Saturday", ["Eoin"]],
    ["a double given name", "Jan-Willem de Vries agreed.", ["Jan-Willem de Vries"]],
    ["everyone on an attendance line", "Present: Cllr Deirdre Ridley (Chair), Bongani Mthembu, Xolisa Dlamini", ["Deirdre Ridley", "Bongani Mthembu", "Xolisa Dlamini"]],
    ["a name after a minutes cue", "Moved by Ridley, seconded by Frost.", ["Ridley", "Frost"]],
  ])("finds %s", (_, text, expected) => {
    expect(personTexts(text)).toEqual(expected);
  });

  it.each([
    ["capitalised sentence starts", "Following the meeting, Please note the change. Payment is due."],
    ["roles and headings", "Finance Director\nHuman Resources\nAccount Manager"],
    ["places with a name-like word", "Mount Pleasant, East Sheen and Long Newnton"],
    ["an everyday word that is also a given name", "We will mark the grace period in May."],
    ["an initial that closes an abbreviation", "B.S. Supply Chain Management"],
    ["a product after particles", "Pimentón de la Vera 750 g"],
    ["a salutation to a role", "Dear Customer Services,"],
    ["a known given name that is a month's word alone", "Payment is due in June."],
    ["a given name inside a company", "Grant Holdings Ltd agreed."],
    ["a heading on its own line is no sure name", "Standard Class\n"],
    ["a heading before its paragraph", "Warehouse Performance\nPick accuracy rose.\n\nQuality Corner\nOur certificate was renewed."],
  ])("no sure person in %s", (_, text) => {
    expect(persons(text).filter((f) => !f.unsure)).toEqual([]);
  });

  // Regression: names outside the English and continental lists (Niamh, Morag, Maarten, Anjali) were
  // missed unless an honorific or a cue stood before them.
  it.each([
    ["Irish", "Please call Saoirse Gallagher today.", ["Saoirse Gallagher"]],
    ["Scottish", "The report was checked by Mhairi Fordyce and Lachlan Baird.", ["Mhairi Fordyce", "Lachlan Baird"]],
    ["Welsh", "Ffion Pugh will chair the meeting.", ["Ffion Pugh"]],
    ["Dutch", "Wouter Jansen and Femke de Graaf will attend.", ["Wouter Jansen", "Femke de Graaf"]],
    ["Flemish", "Dries Peeters sent the draft.", ["Dries Peeters"]],
    ["South Asian", "Please copy Kavita Menon and Rahul Bhatt.", ["Kavita Menon", "Rahul Bhatt"]],
    ["West African", "Ngozi Obi met Kwabena Boateng on site.", ["Ngozi Obi", "Kwabena Boateng"]],
    ["East Asian", "Takeshi Mori and Minji Kang approved the plan.", ["Takeshi Mori", "Minji Kang"]],
    ["South-East Asian", "Send it to Thanh Pham.", ["Thanh Pham"]],
  ])("finds a given name with its surname: %s", (_, text, expected) => {
    expect(personTexts(text)).toEqual(expected);
  });

  it.each([
    ["a month's abbreviation", "Invoice 12 Jun 2025\nJun Payments Summary"],
    ["a legal word", "Lien Search Results were attached."],
    ["a country", "Mali Country Office reported."],
    ["a building word", "Floor Plan Approved last week."],
  ])("a word that is also a name elsewhere makes no sure person: %s", (_, text) => {
    expect(persons(text).filter((f) => !f.unsure)).toEqual([]);
  });

  it("no guess at all for a heading line", () => {
    expect(persons("Training Calendar\nForklift Refresher — Tuesday mornings\n")).toEqual([]);
  });

  it("a two-word line after a closing, with no known name, is a guess, not a sure find", () => {
    const [find] = persons("Yours sincerely,\n\nXolisa Mbeki\n");
    expect(find).toMatchObject({ cls: "PERSON", unsure: true });
  });

  it("a name inside a company's name is left to the company", () => {
    const text = "Harriet Olusegun works for Olusegun Partners LLP.";
    const { companies, persons: people } = findNames(text);
    expect(companies.map((f) => text.slice(f.start, f.end))).toEqual(["Olusegun Partners LLP"]);
    expect(findPersons(text, companies).map((f) => text.slice(f.start, f.end))).toEqual(["Harriet Olusegun"]);
    expect(people.map((f) => text.slice(f.start, f.end))).toEqual(["Harriet Olusegun"]);
  });
});

describe("findCompanies", () => {
  it.each([
    ["a suffix", "We hired Harrowgate Logistics Ltd last year.", ["Harrowgate Logistics Ltd"]],
    ["a comma before the suffix", "Brightwater Analytics, Inc. agrees.", ["Brightwater Analytics, Inc."]],
    ["an ampersand", "Pemberton & Vale LLP acts.", ["Pemberton & Vale LLP"]],
    ["a leading article dropped", "The Kilbride Property Group plc", ["Kilbride Property Group plc"]],
    ["a signing line's words dropped", "Signed for Acme Widget Holdings Pte. Ltd.: /s/", ["Acme Widget Holdings Pte. Ltd."]],
    ["a continental form", "Norland Kraft GmbH and Tessaro Systems B.V.", ["Norland Kraft GmbH", "Tessaro Systems B.V."]],
    ["short forms the text uses", "Castellan Insurance plc (Castellan) wrote; Castellan Insurance replied.", ["Castellan Insurance plc", "Castellan", "Castellan Insurance"]],
    ["refused: a role word and a suffix-less name", "The Company and the Bank of England", []],
    ["refused: a given name as a short form", "Grant Thornton LLP advised Grant.", ["Grant Thornton LLP"]],
  ])("%s", (_, text, expected) => {
    expect(foundTexts(findCompanies, text)).toEqual(expected);
  });
});

describe("tokensOf", () => {
  // The words as the plain pattern cuts them, before the same period and possessive trimming.
  const byPattern = (text: string) =>
    [...text.matchAll(/\p{L}[\p{L}\p{M}'’-]*\.?/gu)].map((m) => ({ start: m.index, raw: m[0] }));

  it.each([
    ["names, initials and honorifics", "Dr. H. Olusegun met Mr Vos. Then Ms. O’Neill left."],
    ["possessives and hyphens", "Olusegun's team and Álvarez-García’s office; Jo's"],
    ["decomposed accents", "Jose\u0301 A\u0301lvarez and e\u0301te\u0301"],
    ["a mark with no letter before it", "\u0301abc \u0301 x"],
    ["letters outside the basic plane", "𝐀𝐁 Mira 𝒱os 😀Vos 😀 Zoë"],
    ["a lone surrogate inside a word", "ab\ud800cd ef\udc00gh"],
    ["joiners with no letter after them", "a- b' c’ -d 'e"],
    ["digits and symbols between letters", "a1b c_d e.f.g. H.I."],
  ])("cuts %s as the word pattern does", (_, text) => {
    const tokens = tokensOf(text);
    const expected = byPattern(text);
    expect(tokens.map((t) => t.start)).toEqual(expected.map((e) => e.start));
    tokens.forEach((t, i) => {
      expect(expected[i].raw.startsWith(t.w)).toBe(true);
      expect(text.slice(t.start, t.end)).toBe(t.w);
    });
  });
});
