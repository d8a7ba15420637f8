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

describe("assembleLines cuts the page into blocks before joining lines", () => {
  // 10 pt Helvetica-like pieces with their widths: two columns of 200 pt with a 20 pt gutter.
  const at = (str: string, x: number, y: number, width = str.length * 5, size = 10): PdfTextItem => ({ str, transform: [size, 0, 0, size, x, y], width });
  const column = (x: number, lines: string[], top = 700) => lines.map((line, i) => at(line, x, top - 12 * i, 190));
  const left = ["Witness Agnieszka", "Kowalczyk said the", "meeting began late."];
  const right = ["Fenella Mackintosh", "countersigned the", "receipt on Tuesday."];

  it.each<[string, PdfTextItem[], string]>([
    ["two columns that share baselines are read one after the other", [...column(60, left), ...column(270, right)], [...left, ...right].join("\n")],
    ["whatever order the stream draws them in", [...column(270, right), ...column(60, left)], [...left, ...right].join("\n")],
    ["a heading over the columns is read first", [at("Parish newsletter", 60, 730, 400), ...column(60, left), ...column(270, right)], ["Parish newsletter", ...left, ...right].join("\n")],
    ["a footer far below the columns is read last", [...column(60, left), ...column(270, right), at("Page 3", 250, 500, 30)], [...left, ...right, "Page 3"].join("\n")],
    [
      "a column cut short by a paragraph end keeps its place",
      [...column(60, left), ...column(270, right.slice(0, 2))],
      [...left, ...right.slice(0, 2)].join("\n"),
    ],
    [
      "section numbers beside their titles stay on their lines",
      [...["1", "2", "3"].map((n, i) => at(n, 60, 700 - 12 * i, 5)), ...column(80, left)],
      left.map((line, i) => `${i + 1} ${line}`).join("\n"),
    ],
    [
      "a narrow table's rows read across, each row one line",
      [...["Gnat", "Gnu", "Emu"].map((n, i) => at(n, 60, 700 - 12 * i)), ...["per gram", "stuffed", "frozen"].map((n, i) => at(n, 120, 700 - 12 * i)), ...["13.65", "92.50", "8.99"].map((n, i) => at(n, 200, 700 - 12 * i))],
      "Gnat per gram 13.65\nGnu stuffed 92.50\nEmu frozen 8.99",
    ],
    ["one stray piece beside a line makes no column", [at("Dear", 60, 740), at("Margaret Tan", 60, 700), at("sup", 400, 703)], "Dear\nsup\nMargaret Tan"],
  ])("%s", (_name, items, expected) => {
    expect(assembleLines(items)).toBe(expected);
  });

  it("reads a table whose cells wrap row by row, each cell whole", () => {
    // Rows 20 pt apart where the cells restart together, lines 12 pt apart inside a cell.
    const cells = (top: number, a: string[], b: string[]) => [...a.map((s, i) => at(s, 60, top - 12 * i, 150)), ...b.map((s, i) => at(s, 230, top - 12 * i, 150))];
    const items = [
      ...cells(700, ["Plot holder Dmitri", "Volkonsky, since 2009"], ["7 Quarry Lane,", "Penicuik EH26 8PL"]),
      ...cells(656, ["Treasurer Oluwaseun", "Adeyemi-Hart"], ["Flat 3, 22 Marchmont", "Road, Edinburgh"]),
      ...cells(612, ["Secretary Ngozi", "Okonkwo"], ["Heron Court, Ely"]),
    ];
    expect(assembleLines(items).split("\n")).toEqual([
      "Plot holder Dmitri", "Volkonsky, since 2009", "7 Quarry Lane,", "Penicuik EH26 8PL",
      "Treasurer Oluwaseun", "Adeyemi-Hart", "Flat 3, 22 Marchmont", "Road, Edinburgh",
      "Secretary Ngozi", "Okonkwo", "Heron Court, Ely",
    ]);
  });

  it("reads prose columns whose baselines do not line up column by column, paragraph gaps and all", () => {
    // The right column sits 6 pt lower; each column has paragraph gaps of its own at other heights.
    const lefts = ["One sentence of the left", "column runs on here and", "ends its paragraph.", "A new paragraph begins", "on the left and goes on", "to its end."];
    const rights = ["The right column's text", "is set a little lower", "than the left one's.", "Its paragraph ends and", "another starts further", "down the page."];
    const place = (x: number, lines: string[], top: number, gapAfter: number) =>
      lines.map((line, i) => at(line, x, top - 12 * i - (i > gapAfter ? 8 : 0), 190));
    const text = assembleLines([...place(60, lefts, 700, 2), ...place(270, rights, 694, 3)]);
    expect(text).toBe([...lefts, ...rights].join("\n"));
  });

  it.each<[string, number[], string]>([
    ["turned a quarter up", [0, 10, -10, 0], "Ref Zainab MacGiolla"],
    ["turned a quarter down", [0, -10, 10, 0], "Ref Zainab MacGiolla"],
  ])("puts rotated text (%s) on its own line where it stands on the page", (_name, [a, b, c, d], expected) => {
    const rotated = { str: "Ref Zainab MacGiolla", transform: [a, b, c, d, 40, 650], width: 100 };
    const text = assembleLines([at("Filed by Hélène Lefebvre", 60, 760, 200), rotated, at("Nobody could say who", 60, 640, 200)]);
    expect(text.split("\n")).toContain(expected);
    expect(text.split("\n")[0]).toBe("Filed by Hélène Lefebvre");
  });

  it("counts a flipped vertical scale (a Type 3 font's matrix) as upright", () => {
    expect(assembleLines([at("The", 60, 700, 20), { str: "xkeyval", transform: [10, 0, 0, -10, 84, 700], width: 35 }, at("package", 123, 700, 35)])).toBe("The xkeyval package");
  });

  it.each<[string, PdfTextItem[], string]>([
    ["a letter-spaced name is one word", [at("D m i t r i", 60, 700, 60), at(" ", 120, 700, 14), at("V o l k o n s k y", 134, 700, 100)], "Dmitri Volkonsky"],
    ["a letter-spaced run inside an item", [at("Signed: I n g r i d", 60, 700, 100)], "Signed: Ingrid"],
    ["two spaced letters on a letter-spaced line", [at("Z a i n a b", 60, 700, 60), at(" ", 120, 700, 14), at("N í", 134, 700, 20), at(" ", 154, 700, 14), at("B h r i a i n", 168, 700, 70)], "Zainab Ní Bhriain"],
    ["two single letters alone are two words", [at("Ó B", 60, 700, 20, 12), at("RIAIN", 80.5, 700, 30, 9.6)], "Ó BRIAIN"],
    ["initials with stops stay apart", [at("J. R. R. Tolkien", 60, 700, 80)], "J. R. R. Tolkien"],
    ["small capitals split by size with a letter-spacing gap", [at("T", 60, 700, 7, 12), at("OMÁS", 69, 700, 30, 9.6)], "TOMÁS"],
    ["a drawn space inside a small-capital word", [at("Z", 60, 700, 7, 12), at(" ", 67, 700, 1.8, 12), at("A I N A B", 68.8, 700, 40, 9.6)], "ZAINAB"],
    ["a word gap after small capitals stays", [at("T", 60, 700, 7, 12), at("OMÁS", 67.5, 700, 30, 9.6), at("Ó", 105, 700, 8, 12)], "TOMÁS Ó"],
    ["capitals of one size with a word gap stay apart", [at("TOMÁS", 60, 700, 35, 12), at("WILDE", 97, 700, 35, 12)], "TOMÁS WILDE"],
  ])("%s", (_name, items, expected) => {
    expect(assembleLines(items)).toBe(expected);
  });
});
