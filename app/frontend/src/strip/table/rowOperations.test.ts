import { describe, expect, it } from "vitest";
import {
  addByHand,
  changeCategory,
  confirmRow,
  foldRow,
  foldTargets,
  ignoreAllBoilerplate,
  leaveVisible,
  pendingBoilerplateKeys,
  removeRow,
  restoreRow,
  retagRow,
  setCaseFree,
  sharesTag,
  trimSelection,
  undoIgnoreAllBoilerplate,
  unfoldRow,
} from "./rowOperations";
import { renderRedacted } from "../text";
import type { EntityRecord } from "./types";

const DOC = "Mira Vos of Acme Widget Holdings met Jon Hale and mira at the Company on a Business Day. Miranda waved.";

function r(key: string, text: string, tag: string, cat: string, more: Partial<EntityRecord> = {}): EntityRecord {
  return { key, text, tag, cat, prov: "one pass", occ: 1, status: "confirmed", ...more };
}

// Frozen, so any operation that writes into its input throws.
function table(): readonly EntityRecord[] {
  const rows = [
    r("e0", "Mira Vos", "[Person1]", "person", { cls: "PERSON", src: "span" }),
    r("e1", "Jon Hale", "[Person2]", "person", { cls: "PERSON", src: "span" }),
    r("e2", "mira", "[Person1]", "person", { prov: "second sweep", status: "pending", cls: "PERSON", src: "engineB:residue" }),
    r("e3", "Acme Widget Holdings", "[Company1]", "org", { cls: "COMPANY", src: "span" }),
    r("e4", "the Company", "[Company2]", "term", { junk: true, dead: true, status: "pending", cls: "COMPANY", src: "span" }),
    r("e5", "Business Day", "[Company3]", "term", { junk: true, dead: true, status: "ignored", cls: "COMPANY", src: "span" }),
    r("e6", "Jon", "[Person5]", "person", { dead: true, status: "ignored", cls: "PERSON", src: "span" }),
  ];
  return Object.freeze(rows.map((row) => Object.freeze(row)));
}

const find = (rows: readonly EntityRecord[], key: string) => rows.find((row) => row.key === key)!;

describe("single-row decisions", () => {
  it.each([
    ["confirm a pending boilerplate row", confirmRow, "e4", { dead: false, status: "confirmed" }],
    ["confirm a second-sweep row", confirmRow, "e2", { dead: false, status: "confirmed" }],
    ["leave visible a confirmed row", leaveVisible, "e0", { dead: true, status: "ignored" }],
    ["leave visible a pending row", leaveVisible, "e2", { dead: true, status: "ignored" }],
    ["restore an ignored row", restoreRow, "e6", { dead: false, status: "confirmed" }],
    ["restore ignored boilerplate", restoreRow, "e5", { dead: false, status: "confirmed" }],
  ] as const)("%s", (_name, op, key, expected) => {
    const before = table();
    const after = op(before, key);
    expect(find(after, key)).toEqual({ ...find(before, key), ...expected });
    expect(after.filter((row) => row.key !== key)).toEqual(before.filter((row) => row.key !== key));
    expect(after).not.toBe(before);
  });

  it.each([[confirmRow], [leaveVisible], [restoreRow]])("%o changes nothing for an unknown key", (op) => {
    const before = table();
    expect(op(before, "nope")).toEqual(before);
  });
});

describe("ignore all boilerplate", () => {
  it("ignores only pending boilerplate rows, and its undo makes them pending again, still unmasked", () => {
    const before = table();
    const keys = pendingBoilerplateKeys(before);
    expect(keys).toEqual(["e4"]);
    const ignored = ignoreAllBoilerplate(before);
    expect(find(ignored, "e4")).toMatchObject({ dead: true, status: "ignored" });
    expect(find(ignored, "e5")).toBe(find(before, "e5"));
    expect(find(ignored, "e2")).toBe(find(before, "e2"));
    const undone = undoIgnoreAllBoilerplate(ignored, keys);
    expect(find(undone, "e4")).toMatchObject({ dead: true, status: "pending" });
    expect(undone).toEqual(before);
  });

  it("changes nothing when no boilerplate waits", () => {
    const before = ignoreAllBoilerplate(table());
    expect(ignoreAllBoilerplate(before)).toEqual(before);
  });
});

describe("change category", () => {
  it.each([
    ["person", "PERSON"],
    ["org", "COMPANY"],
    ["loc", "ADDRESS"],
    ["id", "ID"],
    ["contact", "PHONE"],
  ] as const)("to %s gives class %s, masked and confirmed, tag unchanged", (cat, cls) => {
    const after = changeCategory(table(), "e4", cat);
    expect(find(after, "e4")).toMatchObject({ cat, cls, dead: false, status: "confirmed", tag: "[Company2]", junk: true });
  });

  it("ignores a category a user cannot choose", () => {
    const before = table();
    expect(changeCategory(before, "e4", "term" as never)).toEqual(before);
  });
});

describe("fold and unfold", () => {
  it.each([
    ["unknown row", "zz", "e1"],
    ["unknown target", "e1", "zz"],
    ["same tag already", "e2", "e0"],
    ["itself", "e1", "e1"],
  ])("fold changes nothing for %s", (_name, key, target) => {
    const before = table();
    expect(foldRow(before, key, target)).toEqual(before);
  });

  it("takes the target's tag and masks the row, keeping its status; undo puts the tag back", () => {
    const before = table();
    const folded = foldRow(before, "e6", "e1");
    expect(find(folded, "e6")).toEqual({ ...find(before, "e6"), tag: "[Person2]", dead: false });
    expect(retagRow(folded, "e6", "[Person5]").map((row) => row.tag)).toEqual(before.map((row) => row.tag));
  });

  it("offers as targets the masked rows of the same category with another tag", () => {
    expect(foldTargets(table(), "e2").map((row) => row.key)).toEqual(["e1"]);
    expect(foldTargets(table(), "zz")).toEqual([]);
  });

  it("unfolds into one above the highest number of the label", () => {
    const before = table();
    expect(sharesTag(before, "e2")).toBe(true);
    expect(sharesTag(before, "e1")).toBe(false);
    const after = unfoldRow(before, "e2");
    expect(find(after, "e2").tag).toBe("[Person6]");
    expect(find(after, "e0").tag).toBe("[Person1]");
  });

  it.each([
    ["the only other row of a tag while a higher one exists", ["[Person2]", "[Person2]", "[Person5]"], "[Person6]"],
    ["tags whose highest number is not last", ["[Person2]", "[Person7]", "[Person2]", "[Person3]"], "[Person8]"],
    ["a tag without a number", ["[weird]", "[Term2]"], "[Term3]"],
    ["no tag of the label yet", ["[Widget]", "[Person1]"], "[Term1]"],
    ["a hyphenated sample tag", ["[PERSON-1]", "[PERSON-1]", "[PERSON-2]"], "[PERSON3]"],
    ["a hyphen-free tag of the same label", ["[Id-1]", "[Id-1]", "[Id4]"], "[Id5]"],
  ])("unfolds %s", (_name, tags, expected) => {
    const rows = tags.map((tag, i) => r(`k${i}`, `Text ${i}`, tag, "person"));
    expect(find(unfoldRow(rows, "k0"), "k0").tag).toBe(expected);
  });

  it("unfold changes nothing for an unknown key", () => {
    const before = table();
    expect(unfoldRow(before, "zz")).toEqual(before);
  });
});

describe("add by hand", () => {
  it("appends a confirmed row numbered above the label's highest tag", () => {
    const before = table();
    const { rows, outcome } = addByHand(before, DOC, "  Miranda ", "person");
    expect(outcome).toEqual({ kind: "added", key: "u1", occ: 1 });
    expect(rows.slice(0, before.length)).toEqual(before);
    expect(rows[before.length]).toEqual({
      key: "u1",
      text: "Miranda",
      tag: "[Person6]",
      cat: "person",
      prov: "added by you",
      occ: 1,
      status: "confirmed",
    });
  });

  it.each([
    ["org", "Company", "[Company4]"],
    ["loc", "Address", "[Address1]"],
    ["id", "Id", "[Id1]"],
    ["contact", "Phone", "[Phone1]"],
  ] as const)("tags a %s row with the label %s", (cat, _label, tag) => {
    const { rows } = addByHand(table(), DOC, "Business", cat);
    expect(rows.at(-1)).toMatchObject({ tag, cat, occ: 1 });
  });

  it("keeps keys unique after earlier hand-added rows", () => {
    const once = addByHand(table(), DOC, "Miranda", "person").rows;
    const twice = addByHand(once, DOC, "waved", "person");
    expect(twice.outcome).toMatchObject({ kind: "added", key: "u2" });
    expect(twice.rows.at(-1)?.tag).toBe("[Person7]");
  });

  it.each([
    ["empty text", "   ", { kind: "empty" }],
    ["a live row's text, other case", "JON HALE", { kind: "existing", key: "e1" }],
    ["text only inside a longer word", "Mir", { kind: "absent", text: "Mir" }],
    ["text not in the document", "Lantern", { kind: "absent", text: "Lantern" }],
  ])("adds nothing for %s", (_name, text, outcome) => {
    const before = table();
    const result = addByHand(before, DOC, text, "person");
    expect(result.outcome).toEqual(outcome);
    expect(result.rows).toEqual(before);
  });

  it("revives a left-visible row with the same text instead, keeping its status", () => {
    const before = table();
    const result = addByHand(before, DOC, "jon", "org");
    expect(result.outcome).toEqual({ kind: "revived", key: "e6" });
    expect(find(result.rows, "e6")).toEqual({ ...find(before, "e6"), dead: false });
    expect(result.rows).toHaveLength(before.length);
  });

  it("is undone by removing the added row", () => {
    const before = table();
    const { rows } = addByHand(before, DOC, "Miranda", "person");
    expect(removeRow(rows, "u1")).toEqual(before);
    expect(removeRow(before, "u1")).toEqual(before);
  });
});

describe("a selection's edges", () => {
  it.each([
    ["Mira Vos,", "Mira Vos"],
    [" “Mira Vos”. ", "Mira Vos"],
    ["(Mira Vos)", "Mira Vos"],
    ["Vos;", "Vos"],
    ["— Acme Widget Holdings —", "Acme Widget Holdings"],
    ["(555) 010-0199", "(555) 010-0199"],
    ["Unit #12-03,", "Unit #12-03"],
    ["mira@example.org.", "mira@example.org"],
    ["O’Brien", "O’Brien"],
    ["Mira\n  Vos", "Mira Vos"],
    [",;.", ""],
  ])("%j is trimmed to %j", (selected, row) => {
    expect(trimSelection(selected)).toBe(row);
  });

  // Regression: a selection ending in a comma kept it in the row, and the comma vanished from the copy.
  it("adds the name without the comma, and the comma stays in the redacted text", () => {
    const text = "Signed by Mira Vos, Director.";
    const { rows, outcome } = addByHand([], text, "Mira Vos,", "person");
    expect(outcome).toMatchObject({ kind: "added" });
    expect(rows[0].text).toBe("Mira Vos");
    expect(renderRedacted(text, rows)).toBe("Signed by [Person1], Director.");
  });
});

describe("case-free rows", () => {
  const text = "Will Harper said the builder will come. WILL.";
  const will = r("e9", "Will", "[Person1]", "person", { occ: 2 });

  it("marks the row, counts its lower-case occurrences too, and takes the mark off again", () => {
    const on = setCaseFree([will], "e9", text, true);
    expect(on[0]).toMatchObject({ caseFree: true, occ: 3 });
    expect(renderRedacted(text, on)).toBe("[Person1] Harper said the builder [Person1] come. [Person1].");
    const off = setCaseFree(on, "e9", text, false);
    expect(off[0].caseFree).toBeUndefined();
    expect(off[0].occ).toBe(2);
  });
});
