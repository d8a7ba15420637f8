import { describe, expect, it } from "vitest";
import { accentPlacements, mayHaveLooseSpace, type AccentPlacement } from "./accentPlacement";
import { assembleLines, type PdfTextItem } from "./assembleLines";

const item = (str: string, x: number, y: number): PdfTextItem => ({ str, transform: [12, 0, 0, 12, x, y] });

describe("assembleLines", () => {
  it.each<[string, PdfTextItem[], string]>([
    ["no items give an empty text", [], ""],
    ["rounded y two apart share a line", [item("A", 10, 700), item("B", 20, 702)], "AB"],
    ["rounded y three apart make two lines, top first", [item("A", 10, 700), item("B", 20, 703)], "B\nA"],
    ["halves round upwards (702.5 becomes 703)", [item("A", 10, 700.4), item("B", 20, 702.5)], "B\nA"],
    ["just below a half rounds down", [item("A", 10, 700), item("B", 20, 702.49)], "AB"],
    ["an item near two lines joins the one made first", [item("A", 10, 700), item("B", 10, 704), item("C", 20, 702)], "B\nAC"],
    ["a line keeps the y of the item that made it", [item("A", 10, 700), item("B", 20, 702), item("C", 30, 704)], "C\nAB"],
    ["items are ordered by x whatever the stream order", [item("world", 200, 500), item("Hello ", 100, 500)], "Hello world"],
    ["no space is added between items", [item("Mar", 10, 500), item("garet", 40, 500)], "Margaret"],
    ["equal x keep their order", [item("a", 100, 500), item("b", 100, 500), item("c", 50, 500)], "cab"],
    ["negative y sort below positive", [item("low", 0, -10), item("high", 0, 5)], "high\nlow"],
    ["lines are joined by one line feed", [item("1", 0, 300), item("2", 0, 200), item("3", 0, 100)], "1\n2\n3"],
  ])("%s", (_name, items, expected) => {
    expect(assembleLines(items)).toBe(expected);
  });

  it("skips empty strings, which make no line for later items to join", () => {
    // Had the empty item made a line at 702, C (704) would join it together with B.
    expect(assembleLines([item("", 0, 702), item("B", 10, 700), item("C", 20, 704)])).toBe("C\nB");
  });
});

describe("assembleLines with the pieces' widths", () => {
  // 10 pt text: a gap wider than 1 pt is a word break.
  const piece = (str: string, x: number, width: number, y = 500): PdfTextItem => ({ str, transform: [10, 0, 0, 10, x, y], width });

  it.each<[string, PdfTextItem[], string]>([
    ["a gap wider than a tenth of the font size is a space", [piece("Noel Power", 60, 50), piece("Kai Ahrens", 230, 48)], "Noel Power Kai Ahrens"],
    ["pieces that touch are one word", [piece("Mar", 60, 17), piece("garet", 77, 25)], "Margaret"],
    ["a gap of exactly a tenth is not", [piece("Mar", 60, 17), piece("garet", 78, 25)], "Margaret"],
    ["the space goes by position, whatever the stream order", [piece("Ahrens", 120, 30), piece("Kai", 60, 15)], "Kai Ahrens"],
    ["no space where the text already has one", [piece("Name: ", 60, 30), piece("Ann", 200, 15)], "Name: Ann"],
    ["without a width the gap after a piece is not known", [piece("Mar", 60, 17), { str: "garet", transform: [10, 0, 0, 10, 77, 500] }, piece("x", 300, 5)], "Margaretx"],
    ["an accent ending a piece composes with the letter drawn back under it", [piece("P´", 60, 10), piece("eter", 66.7, 20)], "Péter"],
    ["an accent ending a piece stays when the next piece starts after it", [piece("it´", 60, 10), piece("s", 70, 5)], "it´s"],
    ["a lone accent over a letter of another piece composes with that letter", [piece("Jorg", 60, 20), piece("¨", 65.5, 3.3, 501)], "Jörg"],
    ["a lone accent over a space is left where it is", [piece("a b", 60, 15), piece("¨", 65, 3.3)], "a b¨"],
  ])("%s", (_name, items, expected) => {
    expect(assembleLines(items)).toBe(expected);
  });
});

describe("assembleLines with where the accents were drawn", () => {
  const piece = (str: string, x: number, width: number): PdfTextItem => ({ str, transform: [10, 0, 0, 10, x, 500], width });
  // "P", a move the library read as a space, the acute, and "eter" drawn back where "P" ended.
  const items = [piece("P ´", 60, 11), piece("eter Juh", 66.7, 40)];
  const inPlace = { before: "P", letter: "e", inPlace: true };

  it.each<[string, AccentPlacement[], string]>([
    ["an accent drawn in place drops the space read before it", [inPlace], "Péter Juh"],
    ["without placements the space stays", [], "P éter Juh"],
    ["an accent drawn after a real gap keeps it", [{ ...inPlace, inPlace: false }], "P éter Juh"],
    ["a placement of other glyphs changes nothing", [{ ...inPlace, before: "Q" }], "P éter Juh"],
    ["nor one of another letter", [{ ...inPlace, letter: "a" }], "P éter Juh"],
  ])("%s", (_name, placements, expected) => {
    expect(assembleLines(items, placements)).toBe(expected);
  });

  it("uses placements only when there is one for every accent of the page", () => {
    const twoAccents = [...items, piece("vs ´", 200, 15)];
    expect(assembleLines(twoAccents, [inPlace])).toBe("P éter Juh vs ´");
    expect(assembleLines(twoAccents, [inPlace, { before: "s", letter: "", inPlace: false }])).toBe("Péter Juh vs ´");
  });
});

describe("accentPlacements", () => {
  const SHOW = 44;
  const g = (unicode: string, width: number, isSpace = false) => ({ unicode, width, isSpace, fontChar: unicode });
  const placementsOf = (shown: unknown[]) => accentPlacements([1, SHOW, 2], [null, [shown], null], SHOW);

  it.each<[string, unknown[], AccentPlacement[]]>([
    ["moves that cancel the accent's advance put it in place", [g("P", 667), -111.5, g("´", 333), 444.5, g("e", 556)], [{ before: "P", letter: "e", inPlace: true }]],
    ["a word gap before it does not", [g("e", 556), -333, g("´", 333), 444.5, g("E", 667)], [{ before: "e", letter: "E", inPlace: false }]],
    ["a space glyph before it is a real gap", [g(" ", 278, true), -111.5, g("´", 333), 444.5, g("e", 556)], [{ before: "", letter: "e", inPlace: false }]],
    ["no move before it, nothing to settle", [g("P", 667), g("´", 333), -100, g("e", 556)], [{ before: "", letter: "e", inPlace: false }]],
    ["an accent at the end of the operation", [g("a", 556), -10, g("¨", 333)], [{ before: "a", letter: "", inPlace: false }]],
    ["letters only, no accent", [g("a", 556), g("b", 556)], []],
  ])("%s", (_name, shown, expected) => {
    expect(placementsOf(shown)).toEqual(expected);
  });

  it("lists accents across operations in drawing order and reads only text-showing ones", () => {
    const fnArray = [SHOW, 7, SHOW];
    const argsArray = [[[g("ˇ", 333)]], [[g("´", 333)]], [[g("a", 500), -100, g("`", 333), 433, g("e", 556)]]];
    expect(accentPlacements(fnArray, argsArray, SHOW).map((p) => [p.letter, p.inPlace])).toEqual([
      ["", false],
      ["e", true],
    ]);
  });

  it.each([
    ["a space and an accent end an item", [{ str: "P ´" }], true],
    ["an accent alone", [{ str: "´" }], false],
    ["an accent after a letter", [{ str: "P´" }], false],
    ["no accent", [{ str: "P " }], false],
  ])("mayHaveLooseSpace: %s", (_name, list, expected) => {
    expect(mayHaveLooseSpace(list)).toBe(expected);
  });
});
