// Every typographic form a document may write a listed name in, through each way a row comes to be:
// a protected term, a row the detectors found, a row added by hand. Each form is hidden in the
// redacted copy, the export's check passes on it, and the check fails on a copy where the form is left.
// Regression: 9 of 17 such forms stayed readable while the receipt said none of the listed spans appeared.
import { describe, expect, it } from "vitest";
import { addByHand, protectedRows, toReviewRows, type EntityRecord } from "../strip/table";
import { findFragments, findSurvivors } from "../strip/text";
import type { ExportRecord } from "./exportRecord";
import { computeExportFacts } from "./facts";

// [what it is, typed with plain characters, as the document writes it]
const VARIANTS: ReadonlyArray<readonly [string, string, string]> = [
  ["curly apostrophe", "l'Église", "l\u2019Église"],
  ["left single quote as apostrophe", "l'Église", "l\u2018Église"],
  ["modifier letter apostrophe", "O'Neill", "O\u02BCNeill"],
  ["prime", "O'Neill", "O\u2032Neill"],
  ["backtick", "O'Neill", "O`Neill"],
  ["acute accent", "O'Neill", "O\u00B4Neill"],
  ["minus sign in a name", "Kierkegård-Holm", "Kierkegård\u2212Holm"],
  ["minus sign in a reference", "INV-88412-ZX", "INV\u221288412\u2212ZX"],
  ["en dash", "Kierkegård-Holm", "Kierkegård\u2013Holm"],
  ["em dash", "Kierkegård-Holm", "Kierkegård\u2014Holm"],
  ["hyphen U+2010", "Kierkegård-Holm", "Kierkegård\u2010Holm"],
  ["non-breaking hyphen", "INV-88412-ZX", "INV\u201188412\u2011ZX"],
  ["figure dash", "INV-88412-ZX", "INV\u201288412\u2012ZX"],
  ["small hyphen-minus", "INV-88412-ZX", "INV\uFE6388412\uFE63ZX"],
  ["fullwidth hyphen-minus", "INV-88412-ZX", "INV\uFF0D88412\uFF0DZX"],
  ["e-mail address with minus signs", "k-holm@brandt-soehne.de", "k\u2212holm@brandt\u2212soehne.de"],
  ["line-end break kept hyphenated", "brandt-soehne.de", "brandt-\nsoehne.de"],
  ["line-end break in a hyphenated name", "Kierkegård-Holmenkollen", "Kierkegård-\nHolmenkollen"],
  ["line-end break inside a word", "Kierkegård", "Kierke-\ngård"],
  ["line-end break with spaces round it", "Kierkegård", "Kierke- \r\n  gård"],
  ["soft hyphen at a line end", "Kierkegård", "Kierke\u00AD\ngård"],
  ["letter-spaced heading", "Dmitri", "D m i t r i"],
  ["letter-spaced name of two words", "Dmitri Ostrova", "D m i t r i   O s t r o v a"],
  ["spaces round digits in CJK text", "建国路88号", "建国路 88 号"],
  ["CJK inside CJK text", "建国路88号", "地址：北京市朝阳区建国路88号。"],
  ["TeX small capitals", "Tomás", "T OMÁS"],
  ["no-break space", "Mira Vos", "Mira\u00A0Vos"],
  ["narrow no-break space", "Mira Vos", "Mira\u202FVos"],
  ["thin space", "Mira Vos", "Mira\u2009Vos"],
  ["figure space", "Mira Vos", "Mira\u2007Vos"],
  ["ideographic space", "Mira Vos", "Mira\u3000Vos"],
  ["a run of spaces", "Mira Vos", "Mira \u00A0 Vos"],
  ["soft hyphen inside a word", "Marchand", "Mar\u00ADchand"],
  ["zero-width space", "Marchand", "Mar\u200Bchand"],
  ["zero-width non-joiner", "Marchand", "Mar\u200Cchand"],
  ["zero-width joiner", "Marchand", "Mar\u200Dchand"],
  ["word joiner", "Marchand", "Mar\u2060chand"],
  ["byte order mark", "Marchand", "Mar\uFEFFchand"],
  ["ligature", "Griffiths", "Gri\uFB03ths"],
  ["fullwidth letters", "Mira Vos", "\uFF2D\uFF49\uFF52\uFF41 Vos"],
  ["decomposed accents", "Tomás Núñez", "Toma\u0301s Nu\u0301n\u0303ez"],
  ["all capitals", "Mira Vos", "MIRA VOS"],
];

const context = (written: string) => `Minutes. The meeting with ${written} ended; see the letter.`;

function record(text: string, entities: EntityRecord[]): ExportRecord {
  return { id: "1", name: "Minutes.txt", badge: "TXT", state: "ready", statusLabel: "Read", text, entities, reviewed: true };
}

type Maker = (text: string, typed: string) => EntityRecord[];
const MAKERS: ReadonlyArray<readonly [string, Maker]> = [
  ["a protected term", (text, typed) => protectedRows(text, [typed])],
  [
    "a row the detectors found",
    (text, typed) =>
      toReviewRows({ doc: text, table: [{ span: typed, cls: "PERSON", src: "span", tag: "[Person1]" }], complete: true, completeBy: {} }).entities,
  ],
  [
    "a row added by hand",
    (text, typed) => {
      const { rows, outcome } = addByHand([], text, typed, "person");
      expect(outcome.kind).toBe("added");
      return rows;
    },
  ],
];

describe.each(MAKERS)("every variant of %s", (_how, make) => {
  it.each(VARIANTS)("%s: %s written %j", (_what, typed, written) => {
    const text = context(written);
    const rows = make(text, typed);
    expect(rows).toHaveLength(1);
    expect(rows[0].occ).toBeGreaterThan(0);
    const facts = computeExportFacts(record(text, rows));
    if (facts === undefined) throw new Error("no facts");
    // Hidden: nothing of the variant is left, and the rest of the text is as it was.
    expect(facts.red).not.toContain(written.trim());
    expect(facts.red).toMatch(/^Minutes\. The meeting with .*\[[A-Za-z]+1\].* ended; see the letter\.$/s);
    expect(facts.verified).toBe(true);
    expect(facts.absent).toEqual([]);
    // A copy that still holds the variant fails the check.
    const leaky = `${facts.red}\n${written}`;
    expect(findSurvivors(leaky, rows).map((r) => r.key)).toEqual([rows[0].key]);
  });
});

describe("the fragment check reads the same forms", () => {
  it.each([
    ["Kierkegård-Holm AS", "Kierkegård\u2212Holm AS signed. Later Kierke-\ngård alone.", ["Kierkegård"]],
    ["Dmitri Ostrova", "Dmitri Ostrova wrote. D m i t r i came.", ["Dmitri"]],
    ["Griffiths & Co", "Griffiths & Co. Mr Gri\uFB03ths.", ["Griffiths"]],
  ])("%s in %j", (name, text, fragments) => {
    const rows = toReviewRows({ doc: text, table: [{ span: name, cls: "COMPANY", src: "span", tag: "[Company1]" }], complete: true, completeBy: {} })
      .entities;
    const facts = computeExportFacts(record(text, rows));
    expect(facts?.fragments).toEqual(fragments);
    expect(findFragments(facts?.red ?? "", rows)).toEqual(fragments);
  });
});
