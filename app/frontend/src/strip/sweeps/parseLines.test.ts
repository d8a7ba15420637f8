import { describe, expect, it } from "vitest";
import { parseResidueLines, parseSpanLines } from "./parseLines";

describe("parseSpanLines", () => {
  it.each([
    ["plain", "PERSON: Mira Vos", [{ cls: "PERSON", span: "Mira Vos" }]],
    ["bullet, lower-case class, quoted span", '- person: "Mira Vos"', [{ cls: "PERSON", span: "Mira Vos" }]],
    ["asterisk and hyphen separator", "* Company - Acme Ltd", [{ cls: "COMPANY", span: "Acme Ltd" }]],
    ["only one quote removed per side", "BRAND: ''Nimbus''", [{ cls: "BRAND", span: "'Nimbus'" }]],
    ["backticks and white space inside", "ID: ` AB-1234 `", [{ cls: "ID", span: "AB-1234" }]],
    ["NONE and prose are ignored", "NONE\nHere is the list:\nURL: acme.com", []],
    ["empty answer", "", []],
    ["several lines, carriage returns", "PHONE: 6123 4567\r\nEMAIL: a@b.co\r\n", [
      { cls: "PHONE", span: "6123 4567" },
      { cls: "EMAIL", span: "a@b.co" },
    ]],
  ])("%s", (_name, answer, expected) => {
    expect(parseSpanLines(answer)).toEqual(expected);
  });
});

describe("parseResidueLines", () => {
  it.each([
    ["URL becomes ID", "URL: www.acme.com", [{ cls: "ID", span: "www.acme.com" }]],
    ["person lines are not residue", "PERSON: Mira Vos\nPHONE: +65 6123 4567", [{ cls: "PHONE", span: "+65 6123 4567" }]],
    ["address in any case", "address: 12 Main Street", [{ cls: "ADDRESS", span: "12 Main Street" }]],
  ])("%s", (_name, answer, expected) => {
    expect(parseResidueLines(answer)).toEqual(expected);
  });
});
