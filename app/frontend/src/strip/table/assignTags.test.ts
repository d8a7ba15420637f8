import { describe, expect, it } from "vitest";
import { assignTags } from "./assignTags";

const e = (span: string, cls: string, src = "span") => ({ span, cls, src });

describe("assignTags", () => {
  it("numbers each class separately, with the class name as label", () => {
    const table = assignTags([[e("Mira Vos", "PERSON"), e("Acme Ltd", "COMPANY"), e("Jon Hale", "PERSON"), e("Nimbus", "BRAND"), e("S1234567D", "ID")]]);
    expect(table.map((t) => t.tag)).toEqual(["[Person1]", "[Company1]", "[Person2]", "[Brand1]", "[Id1]"]);
  });

  it("keeps one row for spans that differ only in case; the first class and source win", () => {
    const table = assignTags([[e("Acme Ltd", "COMPANY", "span")], [e("ACME LTD", "PERSON", "rail:classify")]]);
    expect(table).toEqual([{ span: "Acme Ltd", cls: "COMPANY", src: "span", tag: "[Company1]" }]);
  });

  it.each([["it"], ["1234"], ["They"]])("skips the inadmissible span %s without using a number", (bad) => {
    const table = assignTags([[e(bad, "PERSON"), e("Mira Vos", "PERSON")]]);
    expect(table).toEqual([{ span: "Mira Vos", cls: "PERSON", src: "span", tag: "[Person1]" }]);
  });

  it("keeps earlier tags when called again with more lists", () => {
    const first = [e("Mira Vos", "PERSON"), e("Acme Ltd", "COMPANY")];
    const later = [e("acme ltd", "COMPANY", "engineB:residue"), e("Jon Hale", "PERSON", "engineB:residue")];
    const before = assignTags([first]);
    const after = assignTags([first, later]);
    expect(after.slice(0, 2)).toEqual(before);
    expect(after[2]).toMatchObject({ span: "Jon Hale", tag: "[Person2]" });
    expect(after).toHaveLength(3);
  });

  it("copies entries instead of changing them", () => {
    const entry = Object.freeze(e("Mira Vos", "PERSON"));
    const [row] = assignTags([[entry]]);
    expect(row).not.toBe(entry);
    expect(entry).not.toHaveProperty("tag");
  });
});
