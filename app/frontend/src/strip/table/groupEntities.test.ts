import { describe, expect, it } from "vitest";
import { groupEntities, UNCATEGORISED_GROUP } from "./groupEntities";
import type { EntityRecord } from "./types";

const row = (key: string, cat: unknown): EntityRecord =>
  ({ key, text: key, tag: "[Person1]", cat, prov: "one pass", occ: 1, status: "confirmed" }) as EntityRecord;

describe("groupEntities", () => {
  it("lists only groups that hold rows, in the fixed order, rows in input order", () => {
    const rows = [row("a", "term"), row("b", "contact"), row("c", "person"), row("d", "id"), row("e", "protected"), row("f", "person")];
    const { groups, unknownCats } = groupEntities(rows);
    expect(groups.map(([name, list]) => [name, list.map((r) => r.key)])).toEqual([
      ["Protected terms", ["e"]],
      ["People", ["c", "f"]],
      ["IDs & contact", ["b", "d"]],
      ["Possible over-matches", ["a"]],
    ]);
    expect(unknownCats).toEqual([]);
  });

  it("puts unknown categories last and reports each once, a missing one as (none)", () => {
    const rows = [row("a", "foo"), row("b", "org"), row("c", undefined), row("d", "foo"), row("e", ""), row("f", "loc")];
    const { groups, unknownCats } = groupEntities(rows);
    expect(groups.map(([name, list]) => [name, list.map((r) => r.key)])).toEqual([
      ["Organizations", ["b"]],
      ["Locations", ["f"]],
      [UNCATEGORISED_GROUP, ["a", "c", "d", "e"]],
    ]);
    expect(unknownCats).toEqual(["foo", "(none)"]);
  });

  it.each([["constructor"], ["toString"], ["__proto__"], ["Person"]])("does not take %s for a category", (cat) => {
    const { groups, unknownCats } = groupEntities([row("a", cat)]);
    expect(groups.map(([name]) => name)).toEqual([UNCATEGORISED_GROUP]);
    expect(unknownCats).toEqual([cat]);
  });

  it("gives no groups for no rows", () => {
    expect(groupEntities([])).toEqual({ groups: [], unknownCats: [] });
  });
});
