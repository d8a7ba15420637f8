import { describe, expect, it } from "vitest";
import { isJsonAnswer, parseResidueLines, parseSpanLines } from "./parseLines";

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

// The pattern the line reader replaces; it backtracks quadratically on long runs of white space, so it
// is only run here on short lines.
const SPAN_PATTERN = /^\s*[-*]?\s*(PERSON|COMPANY|BRAND|ADDRESS|EMAIL|PHONE|ID)\s*[:\-]\s*(.+?)\s*$/i;
const RESIDUE_PATTERN = /^\s*[-*]?\s*(PHONE|ID|ADDRESS|EMAIL|URL)\s*[:\-]\s*(.+?)\s*$/i;

function byPattern(answer: string, pattern: RegExp, mapClass: (c: string) => string) {
  const pairs: Array<{ cls: string; span: string }> = [];
  for (const line of answer.split("\n")) {
    const m = pattern.exec(line);
    if (!m) continue;
    let s = m[2];
    if (s.length > 0 && `"'\``.includes(s[0])) s = s.slice(1);
    if (s.length > 0 && `"'\``.includes(s[s.length - 1])) s = s.slice(0, -1);
    pairs.push({ cls: mapClass(m[1].toUpperCase()), span: s.trim() });
  }
  return pairs;
}

describe("the line reader reads what the line pattern read", () => {
  const pieces = [
    " ", " ", "\t", "\r", "\u2028", "\u00a0", "\u3000", "-", "*", ":", "- ", '"', "'", "`", "a", "Mira Vos", "x",
    "PERSON", "person", "Person", "ID", "id", "URL", "url", "PHONE", "EMAIL", "ADDRESS", "ADDREſS", "ſ", "K", "\u212a",
    "NONE", "Acme Ltd.", "12", "::", "\n",
  ];
  let state = 1214;
  const next = (n: number): number => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % n;
  };

  it("on 4,000 random answers", () => {
    for (let n = 0; n < 4000; n++) {
      let answer = "";
      for (let i = 0, k = 1 + next(9); i < k; i++) answer += pieces[next(pieces.length)];
      expect(parseSpanLines(answer), JSON.stringify(answer)).toEqual(byPattern(answer, SPAN_PATTERN, (c) => c));
      expect(parseResidueLines(answer), JSON.stringify(answer)).toEqual(
        byPattern(answer, RESIDUE_PATTERN, (c) => (c === "URL" ? "ID" : c)),
      );
    }
  });
});

describe("long runs of white space in an answer", () => {
  // Regression: the line pattern backtracked on long runs of spaces; a 64 KiB line took seconds and
  // a 1 MiB answer did not finish.
  const run = " ".repeat(1 << 20);
  it.each<[string, string, Array<{ cls: string; span: string }>]>([
    ["before a word that is no class", run + "x", []],
    ["inside a span", `PERSON: Mira${run}Vos`, [{ cls: "PERSON", span: `Mira${run}Vos` }]],
    ["after the class", `ID${run}:${run}AB-1234${run}`, [{ cls: "ID", span: "AB-1234" }]],
    ["on many lines", `${" ".repeat(4096)}y\n`.repeat(256) + "PHONE: 6123 4567", [{ cls: "PHONE", span: "6123 4567" }]],
  ])("%s", (_name, answer, expected) => {
    expect(parseSpanLines(answer)).toEqual(expected);
  });
});

describe("isJsonAnswer", () => {
  it.each<[string, boolean]>([
    ['{"PERSON": ["Mira Vos"]}', true],
    ['  [\n  {"cls": "PERSON", "span": "Mira Vos"}\n]', true],
    ["[]", true],
    ['```json\n["Mira Vos"]\n```', true],
    ["```\n{}\n```", true],
    ["[1, 2]", true],
    ["[Person1]", false],
    ["[email] and ID: 12-3456789", false],
    ["PERSON: Mira Vos", false],
    ["NONE", false],
    ["", false],
  ])("%j → %s", (answer, expected) => {
    expect(isJsonAnswer(answer)).toBe(expected);
  });
});
