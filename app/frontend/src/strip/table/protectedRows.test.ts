import { describe, expect, it } from "vitest";
import { applyProtectedTerms, protectedRows } from "./protectedRows";
import type { EntityRecord } from "./types";

const DOC = "Project Lantern starts Monday. The lantern team meets Acme Ltd about Heron-7 and LANTERN.";

function detected(n: number): EntityRecord[] {
  return Array.from({ length: n }, (_, i) => ({
    key: `e${i}`,
    text: `Name ${i}`,
    tag: `[Person${i + 1}]`,
    cat: "person",
    prov: "one pass" as const,
    occ: 1,
    status: "confirmed" as const,
    cls: "PERSON",
    src: "span",
  }));
}

describe("protectedRows", () => {
  // "Lantern" is an ordinary word: "the lantern team" is not counted (nor hidden) until the row is case-free.
  it("makes a row per occurring term, numbered from start, pending when broad", () => {
    expect(protectedRows(DOC, ["Lantern", "Nowhere", "Project Lantern", "Heron-7"], 0)).toEqual([
      { key: "prot1", text: "Lantern", tag: "[Protected1]", cat: "protected", cls: "PROTECTED", src: "protected", prov: "pattern", occ: 2, risk: "broad", status: "pending" },
      { key: "prot2", text: "Project Lantern", tag: "[Protected2]", cat: "protected", cls: "PROTECTED", src: "protected", prov: "pattern", occ: 1, risk: "narrow", status: "confirmed" },
      { key: "prot3", text: "Heron-7", tag: "[Protected3]", cat: "protected", cls: "PROTECTED", src: "protected", prov: "pattern", occ: 1, risk: "narrow", status: "confirmed" },
    ]);
  });

  it.each([
    [["ab", "4471", "lantern", "LANTERN"], ["lantern"]],
    [["Lant"], []],
    ["Lantern", []],
  ])("normalises the terms %j first", (terms, texts) => {
    expect(protectedRows(DOC, terms).map((row) => row.text)).toEqual(texts);
  });

  it("makes a row that hides nothing yet for a term of ordinary words standing only in lower case", () => {
    const rows = protectedRows("The kestrel hovered over the field.", ["Kestrel", "Osprey"]);
    expect(rows.map((row) => [row.text, row.occ, row.status])).toEqual([["Kestrel", 0, "pending"]]);
  });

  it("gives no rows for an empty text", () => {
    expect(protectedRows("", ["Lantern"])).toEqual([]);
    expect(protectedRows(null, ["Lantern"])).toEqual([]);
  });
});

describe("applyProtectedTerms", () => {
  it("turns a row written with other typographic characters into the typed term's protected row", () => {
    const text = "Mgr Dupont de l’Église, ref INV−88412−ZX.";
    const rows = [
      { ...detected(1)[0], text: "l’Église" },
      { ...detected(2)[1], text: "INV−88412−ZX" },
    ];
    const merged = applyProtectedTerms(text, rows, ["l'Église", "INV-88412-ZX"]);
    expect(merged.map((row) => [row.key, row.cat])).toEqual([
      ["e0", "protected"],
      ["e1", "protected"],
    ]);
  });

  it("returns the rows unchanged when there are no valid terms", () => {
    const rows = detected(3);
    expect(applyProtectedTerms(DOC, rows, [])).toEqual(rows);
    expect(applyProtectedTerms(DOC, rows, "Lantern")).toEqual(rows);
  });

  it("numbers new rows after the detected table: 12 rows give [Protected13] / prot13", () => {
    const merged = applyProtectedTerms(DOC, detected(12), ["Lantern", "Project Lantern"]);
    expect(merged).toHaveLength(14);
    expect(merged.slice(12).map((row) => [row.key, row.tag])).toEqual([
      ["prot13", "[Protected13]"],
      ["prot14", "[Protected14]"],
    ]);
  });

  it("turns a matching detected row into a protected one in place, keeping key and tag", () => {
    const rows: EntityRecord[] = [
      ...detected(1),
      { key: "e1", text: "Acme  LTD", tag: "[Company1]", cat: "org", prov: "one pass", occ: 1, status: "confirmed", cls: "COMPANY", src: "span" },
      { key: "e2", text: "lantern", tag: "[Company2]", cat: "term", prov: "pattern", occ: 3, status: "pending", junk: true, dead: true, cls: "COMPANY", src: "span" },
      { key: "u1", text: "Heron-7", tag: "[Id1]", cat: "id", prov: "added by you", occ: 1, status: "confirmed" },
    ];
    const frozen = Object.freeze(rows.map((row) => Object.freeze({ ...row })));
    const merged = applyProtectedTerms(DOC, frozen, ["acme ltd", "Lantern", "heron-7"]);
    expect(merged).toHaveLength(4);
    expect(merged[0]).toBe(frozen[0]);
    expect(merged[1]).toEqual({ ...rows[1], cat: "protected", risk: "narrow", status: "confirmed" });
    expect(merged[2]).toEqual({ key: "e2", text: "lantern", tag: "[Company2]", cat: "protected", prov: "pattern", occ: 3, status: "pending", cls: "COMPANY", src: "span", risk: "broad" });
    expect(merged[2]).not.toHaveProperty("dead");
    expect(merged[2]).not.toHaveProperty("junk");
    expect(merged[3]).toEqual({ ...rows[3], cat: "protected", cls: "PROTECTED", risk: "narrow", status: "confirmed" });
  });

  it("starts at [Protected1] when the engine did not run", () => {
    const merged = applyProtectedTerms(DOC, [], ["Project Lantern"]);
    expect(merged.map((row) => row.tag)).toEqual(["[Protected1]"]);
  });
});
