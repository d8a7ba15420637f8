import { describe, expect, it } from "vitest";
import type { EntityRecord } from "../../strip/table";
import { absentToast, addedToast, confirmToast, highlightTitle, leaveVisibleToast, makeCountFormat, nextOneToast, boilerplateToast, categoryToast } from "./messages";

const row = (over: Partial<EntityRecord>): EntityRecord => ({
  key: "a",
  text: "Mira Vos",
  tag: "[Person1]",
  cat: "person",
  prov: "one pass",
  occ: 1,
  status: "confirmed",
  ...over,
});
const format = makeCountFormat("en-GB");

describe("decision toasts", () => {
  it.each([
    ["protected", row({ cat: "protected", text: "Lantern" }), "“Lantern” is one of YOUR protected terms — it will stay VISIBLE in this export"],
    ["contact", row({ cat: "contact", text: "6555 0142" }), "“6555 0142” will stay VISIBLE in the export (phone and ID patterns may still be auto-covered as a safety net)"],
    ["id", row({ cat: "id", text: "UEN 1" }), "“UEN 1” will stay VISIBLE in the export (phone and ID patterns may still be auto-covered as a safety net)"],
    ["person", row({}), "“Mira Vos” will stay VISIBLE in the export"],
    ["boilerplate", row({ cat: "term", junk: true, text: "Effective Date" }), "“Effective Date” ignored — boilerplate stays readable"],
    ["boilerplate over contact", row({ cat: "contact", junk: true, text: "x y" }), "“x y” ignored — boilerplate stays readable"],
  ])("leave visible, %s", (_, r, text) => {
    expect(leaveVisibleToast(r)).toBe(text);
  });

  it("confirm names the display tag, hyphenated tags included", () => {
    expect(confirmToast(row({ tag: "[PERSON-1]" }))).toBe("“Mira Vos” confirmed — redacts as PERSON 1");
  });

  it.each([
    ["org", "“Mira Vos” confirmed as company"],
    ["loc", "“Mira Vos” confirmed as loc"],
    ["contact", "“Mira Vos” confirmed as contact"],
  ] as const)("category change to %s", (cat, text) => {
    expect(categoryToast(row({}), cat)).toBe(text);
  });
});

describe("adding and counts", () => {
  it.each([
    [1, "Redacted “Vos” — 1 occurrence masked"],
    [2, "Redacted “Vos” — 2 occurrences masked"],
    [12345, "Redacted “Vos” — 12,345 occurrences masked"],
  ])("%i occurrence(s)", (n, text) => {
    expect(addedToast("Vos", n, format)).toBe(text);
  });

  it("a long absent text is cut to 40 characters", () => {
    const text = "a".repeat(41);
    expect(absentToast(text)).toBe(
      `“${"a".repeat(40)}…” doesn’t appear as its own words in this document — nothing would be masked. (Text inside a longer marked name is already covered.)`,
    );
    expect(absentToast("Vo")).toMatch(/^“Vo” doesn’t/);
  });

  it("the next-one toast keeps “need” for one", () => {
    expect(nextOneToast(1, format)).toBe(
      "1 still need your decision — the guided card at the top of the rail walks them one at a time. Press C to confirm, I to leave readable.",
    );
    expect(boilerplateToast(3, format)).toBe("3 boilerplate item(s) ignored — they stay readable");
  });
});

describe("highlight tooltips", () => {
  it.each([
    [row({ status: "pending", cat: "protected" }), "Person 1 — worth a look: a common word you declared protected — check it reads right here"],
    [row({ status: "pending", junk: true, dead: true }), "Person 1 — worth a look: flagged as possible boilerplate"],
    [row({ status: "pending", prov: "second sweep" }), "Person 1 — worth a look: only caught on the second read"],
    [row({ status: "ignored", dead: true }), "Person 1"],
    [row({}), "Person 1"],
  ])("%o", (r, title) => {
    expect(highlightTitle(r)).toBe(title);
  });
});
