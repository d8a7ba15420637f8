import { describe, expect, it } from "vitest";
import type { EntityRecord } from "../../strip/table";
import {
  filterRows,
  guidedReason,
  isSharedTag,
  isUnsure,
  modelCleared,
  isLowerCaseOnly,
  occLabel,
  offersCaseFree,
  navigationOrder,
  reviewStatus,
  sameCut,
  snippetOf,
  stepSelection,
  tableCounts,
  toggleLabel,
  unsureNote,
  visiblePills,
} from "./rowView";

const row = (over: Partial<EntityRecord> & { key: string }): EntityRecord => ({
  text: over.key,
  tag: "[Person1]",
  cat: "person",
  prov: "one pass",
  occ: 1,
  status: "confirmed",
  ...over,
});

describe("review status of a row", () => {
  it.each([
    ["pending", undefined, "pending", true],
    ["pending", true, "pending", false],
    ["pending", false, "pending", true],
    ["confirmed", true, "ignored", false],
    ["ignored", true, "ignored", false],
    ["confirmed", false, "confirmed", false],
    ["ignored", undefined, "confirmed", false],
  ] as const)("status %s, dead %s → %s (unsure %s)", (status, dead, shown, unsure) => {
    const r = row({ key: "a", status, dead });
    expect(reviewStatus(r)).toBe(shown);
    expect(isUnsure(r)).toBe(unsure);
  });

  it("counts and pills: a zero pill is hidden, Show all never", () => {
    const rows = [row({ key: "a" }), row({ key: "b", status: "pending" }), row({ key: "c", status: "pending", dead: true, junk: true })];
    const counts = tableCounts(rows);
    expect(counts).toEqual({ all: 3, pending: 2, confirmed: 1, ignored: 0 });
    expect(visiblePills(counts).map((p) => p.label)).toEqual(["Show all", "Needs review", "Confirmed"]);
    expect(visiblePills(tableCounts([])).map((p) => p.label)).toEqual(["Show all"]);
  });
});

describe("filter, search and navigation order", () => {
  const rows = [
    row({ key: "t", cat: "term", text: "Effective Date", status: "pending", dead: true, junk: true }),
    row({ key: "p1", text: "Mira Vos" }),
    row({ key: "o1", cat: "org", text: "Acme Ltd", tag: "[Company1]" }),
    row({ key: "p2", text: "Tom Ek", dead: true, status: "ignored" }),
    row({ key: "x", cat: "weird", text: "Thing" }),
  ];
  it.each([
    ["all", "", ["p1", "p2", "o1", "t", "x"]],
    ["pending", "", ["t"]],
    ["ignored", "", ["p2"]],
    ["confirmed", "", ["p1", "o1", "x"]],
    ["all", "company1", ["o1"]],
    ["all", "  MIRA ", ["p1"]],
    ["pending", "mira", []],
  ] as const)("filter %s, search %j → %j in group order", (filter, search, keys) => {
    expect(navigationOrder(rows, filter, search)).toEqual(keys);
    expect(filterRows(rows, filter, search).map((r) => r.key).sort()).toEqual([...keys].sort());
  });

  it.each([
    [["a", "b", "c"], null, 1, "a"],
    [["a", "b", "c"], null, -1, "a"],
    [["a", "b", "c"], "a", 1, "b"],
    [["a", "b", "c"], "c", 1, "c"],
    [["a", "b", "c"], "a", -1, "a"],
    [["a", "b", "c"], "gone", -1, "a"],
    [[], "a", 1, null],
  ] as const)("from %j at %s moving %i → %s", (order, selected, direction, expected) => {
    expect(stepSelection(order, selected, direction)).toBe(expected);
  });
});

describe("model-cleared list", () => {
  it("drops suspects whose text is a row's text, ignoring case", () => {
    const suspects = [
      { text: "Singapore", verdict: "place", occ: 1 },
      { text: "Lantern", verdict: "common", occ: 2 },
    ];
    expect(modelCleared(suspects, [row({ key: "a", text: "SINGAPORE" })]).map((s) => s.text)).toEqual(["Lantern"]);
    expect(modelCleared(undefined, [])).toEqual([]);
  });
});

describe("tables that cut the document alike", () => {
  const base = [row({ key: "a", text: "Vos" }), row({ key: "b", text: "Halden" })];
  it.each<[string, EntityRecord[], boolean]>([
    ["a decision (new row objects, same keys and texts)", base.map((r) => ({ ...r, status: "pending" as const, dead: true })), true],
    ["a row's text changed", [base[0], { ...base[1], text: "Halden AS" }], false],
    ["a row added", [...base, row({ key: "c", text: "Oslo" })], false],
    ["the same texts under other keys", [{ ...base[0], key: "x" }, base[1]], false],
    ["the rows in another order", [base[1], base[0]], false],
  ])("%s: %s", (_, after, same) => {
    expect(sameCut(base, after)).toBe(same);
  });
});

describe("row marks and labels", () => {
  it("a tag is shared only while two live rows carry it", () => {
    const rows = [row({ key: "a" }), row({ key: "b" }), row({ key: "c", tag: "[Person2]" })];
    expect(isSharedTag(rows, "[Person1]")).toBe(true);
    expect(isSharedTag(rows, "[Person2]")).toBe(false);
    expect(isSharedTag([rows[0], { ...rows[1], dead: true }], "[Person1]")).toBe(false);
  });

  it.each([
    [row({ key: "a", cat: "protected", status: "pending" }), "A protected term you declared — a single common word, so confirm it against this document"],
    [row({ key: "a", junk: true, status: "pending" }), "Flagged as possible boilerplate — is it actually identifying?"],
    [row({ key: "a", status: "pending", prov: "second sweep" }), "Only caught on the second read — the wide sweep missed it"],
    [row({ key: "a", status: "pending", prov: "pattern", src: "find:unsure-company" }), "Found without the model — the fixed rules are not sure what this is"],
  ])("the “?” of %o explains itself", (r, note) => {
    expect(unsureNote(r)).toBe(note);
  });

  it.each([
    [{ status: "confirmed", dead: true, junk: true }, "Restore"],
    [{ status: "ignored", dead: true }, "Redact again"],
    [{ status: "pending", dead: true, junk: true }, "Ignore"],
    [{ status: "confirmed" }, "Leave visible"],
    [{ status: "pending" }, "Leave visible"],
  ] as const)("decision toggle of %o reads %s", (over, label) => {
    expect(toggleLabel(row({ key: "a", ...over }))).toBe(label);
  });
});

describe("guided reason", () => {
  const named = row({ key: "full", text: "Mira Halvorsen", tag: "[PERSON-1]" });
  it.each([
    ["protected", row({ key: "g", cat: "protected", junk: true, status: "pending" }), "a protected term you declared — it is a single common word, so it can also match ordinary prose; confirm it reads right here"],
    ["boilerplate", row({ key: "g", cat: "term", junk: true, status: "pending", prov: "second sweep" }), "looks like standard boilerplate — probably fine to leave readable"],
    ["case mismatch", row({ key: "g", text: "halvorsen", tag: "[PERSON-1]", status: "pending", prov: "second sweep" }), "case mismatch with a confirmed name"],
    ["second sweep (same case is no mismatch)", row({ key: "g", text: "Halvorsen", tag: "[PERSON-1]", status: "pending", prov: "second sweep" }), "found only on the second read — the wide sweep missed it"],
    ["second sweep (other tag)", row({ key: "g", text: "halvorsen", tag: "[PERSON-2]", status: "pending", prov: "second sweep" }), "found only on the second read — the wide sweep missed it"],
    [
      "a guess of the fixed rules",
      row({ key: "g", text: "Vos", status: "pending", prov: "pattern", src: "find:unsure-person" }),
      "found by the fixed rules without the model, which are not sure what it is — confirm it or leave it readable",
    ],
    ["other", row({ key: "g", text: "Vos", status: "pending", prov: "pattern", src: "find:person" }), "needs your decision"],
  ])("%s", (_, guided, reason) => {
    expect(guidedReason([named, guided], guided)).toBe(reason);
  });
});

describe("guided snippet", () => {
  // 56 characters before reach into the space before an "abcd"; 56 after end inside " efgh".
  const long = "Q" + " abcd".repeat(12) + " NAME" + " efgh".repeat(12) + " TAIL";
  it.each([
    ["whole text when short", "Met Mira today.", "Mira", { before: "Met ", match: "Mira", after: " today." }],
    ["as written before ignoring case", "mira and Mira", "Mira", { before: "mira and ", match: "Mira", after: "" }],
    ["ignoring case when not as written", "Ask MIRA now", "Mira", { before: "Ask ", match: "MIRA", after: " now" }],
    [
      "cut words dropped either side",
      long,
      "NAME",
      { before: "…" + "abcd ".repeat(11), match: "NAME", after: " efgh".repeat(11) + "…" },
    ],
  ])("%s", (_, text, needle, snippet) => {
    expect(snippetOf(text, needle)).toEqual(snippet);
  });
  it("no occurrence, no snippet", () => {
    expect(snippetOf("nothing here", "Mira")).toBeNull();
  });
});

describe("a row's count and case control", () => {
  it.each([
    [row({ key: "Mira Vos", occ: 3 }), "×3", false],
    [row({ key: "Calder & Finch Co", occ: 0 }), "not in the text", false],
    [row({ key: "Will", occ: 2 }), "×2", true],
    [row({ key: "will", occ: 2 }), "×2", false],
    [row({ key: "Mira", occ: 1, caseFree: true }), "×1", true],
  ])("%o", (r, label, offered) => {
    expect(occLabel(r, String)).toBe(label);
    expect(offersCaseFree(r)).toBe(offered);
  });
});

describe("a row that hides nothing", () => {
  it.each([
    ["only lower-case occurrences of an ordinary word", row({ key: "Bridge", occ: 0 }), "the bridge was rebuilt", true, "only in lower case — not hidden"],
    ["no occurrence at all", row({ key: "Bridge", occ: 0 }), "the river was wide", false, "not in the text"],
    ["a name that is not in the text", row({ key: "Calder & Finch Co", occ: 0 }), "calder & finch co", false, "not in the text"],
  ])("%s", (_name, r, text, lowerOnly, label) => {
    expect(isLowerCaseOnly(r, text)).toBe(lowerOnly);
    expect(occLabel(r, String, lowerOnly)).toBe(label);
  });
});
