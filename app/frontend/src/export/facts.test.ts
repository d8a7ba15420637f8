import { describe, expect, it } from "vitest";
import type { EntityRecord } from "../strip/table/types";
import { computeExportFacts, renderAndCheck } from "./facts";
import type { ExportRecord } from "./exportRecord";

const row = (key: string, text: string, tag: string, extra: Partial<EntityRecord> = {}): EntityRecord => ({
  key,
  text,
  tag,
  cat: "person",
  prov: "one pass",
  occ: 1,
  status: "confirmed",
  ...extra,
});

const TEXT = "Mira Vos met Tom Berg. Mira Vos paid.";

describe("renderAndCheck: a document's render is reused only while its text and live rows are unchanged", () => {
  it("answers the same render for the same table and text", () => {
    const table = [row("e1", "Mira Vos", "[Person1]")];
    const first = renderAndCheck(TEXT, table);
    expect(first.red).toBe("[Person1] met Tom Berg. [Person1] paid.");
    expect(renderAndCheck(TEXT, table)).toBe(first);
  });

  // Each change must give a new render that reflects it: a stale one would export text the table no
  // longer allows, or call a survivor verified.
  it.each<[string, (table: EntityRecord[]) => { text?: string; table: EntityRecord[] }, string, string[]]>([
    ["a new table with one more row", (t) => ({ table: [...t, row("e2", "Tom Berg", "[Person2]")] }), "[Person1] met [Person2]. [Person1] paid.", []],
    ["the same table with a row added in place", (t) => (t.push(row("e2", "Tom Berg", "[Person2]")), { table: t }), "[Person1] met [Person2]. [Person1] paid.", []],
    ["a row left readable in place", (t) => ((t[0].dead = true), { table: t }), TEXT, []],
    ["a row's tag changed in place", (t) => ((t[0].tag = "[Person7]"), { table: t }), "[Person7] met Tom Berg. [Person7] paid.", []],
    ["another text under the same table", (t) => ({ text: "Ms Mira Vos.", table: t }), "Ms [Person1].", []],
    ["a row's text changed in place", (t) => ((t[0].text = "Tom Berg"), { table: t }), "Mira Vos met [Person1]. Mira Vos paid.", []],
  ])("%s", (_label, change, red, survivorKeys) => {
    const table = [row("e1", "Mira Vos", "[Person1]")];
    const before = renderAndCheck(TEXT, table);
    const after = change(table);
    const again = renderAndCheck(after.text ?? TEXT, after.table);
    expect(again).not.toBe(before);
    expect(again.red).toBe(red);
    expect([...again.survivorKeys]).toEqual(survivorKeys);
  });

  it("a confirm, which changes only a row's status, keeps the render, and the facts list the current rows", () => {
    const table = [row("e1", "Mira Vos", "[Person1]", { status: "pending" })];
    const record: ExportRecord = { id: "1", name: "a.txt", badge: "TXT", state: "ready", statusLabel: "", text: TEXT, entities: table };
    const before = renderAndCheck(TEXT, table);
    table[0] = { ...table[0], status: "confirmed" };
    expect(renderAndCheck(TEXT, table)).toBe(before);
    expect(computeExportFacts(record)!.kept).toEqual([table[0]]);
  });
});
