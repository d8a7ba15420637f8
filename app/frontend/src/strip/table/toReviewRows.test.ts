import { describe, expect, it } from "vitest";
import { toReviewRows } from "./toReviewRows";
import type { StripDone, TableEntry } from "./types";

const DOC = "Acme Ltd hired Mira Vos. Mira Vos called acme ltd on 6123 4567. The Company agrees.";

function done(table: TableEntry[], rejected: StripDone["rejected"] = []): StripDone {
  return { doc: DOC, table, rejected, complete: false, completeBy: { span: true, rails: true, battery: true, residue: false, suspicion: true } };
}

describe("toReviewRows", () => {
  it.each([
    // src, cls, junk → prov, cat, status, dead
    ["span", "PERSON", false, "one pass", "person", "confirmed", undefined],
    ["engineB:residue", "PHONE", false, "second sweep", "contact", "pending", undefined],
    ["b3:caps+repeat", "COMPANY", false, "second sweep", "org", "pending", undefined],
    ["rail:classify", "BRAND", false, "pattern", "org", "confirmed", undefined],
    ["battery:uen", "ID", false, "pattern", "id", "confirmed", undefined],
    ["span", "ADDRESS", false, "one pass", "loc", "confirmed", undefined],
    ["span", "EMAIL", false, "one pass", "contact", "confirmed", undefined],
    ["span", "WIDGET", false, "one pass", "term", "confirmed", undefined],
    ["span", "COMPANY", true, "one pass", "term", "pending", true],
    // The model-free finders: sure finds are confirmed, their guesses wait for the user, masked.
    ["find:person", "PERSON", false, "pattern", "person", "confirmed", undefined],
    ["find:unsure-person", "PERSON", false, "pattern", "person", "pending", undefined],
  ] as const)("src %s, class %s, boilerplate %s → %s, %s, %s", (src, cls, junk, prov, cat, status, dead) => {
    const entry: TableEntry = { span: "Acme Ltd", cls, src, tag: "[Company1]", ...(junk ? { junkSuspect: true as const } : {}) };
    const [row] = toReviewRows(done([entry])).entities;
    expect(row).toMatchObject({ key: "e0", text: "Acme Ltd", tag: "[Company1]", cls, src, prov, cat, status });
    expect(row.dead).toBe(dead);
    expect(row.junk).toBe(junk ? true : undefined);
  });

  // Regression: a row not in the text was counted once, so the table and the export called it found.
  it("keys rows by table index and counts occurrences on the worker's text, 0 when it is not there", () => {
    const { entities } = toReviewRows(
      done([
        { span: "Acme Ltd", cls: "COMPANY", src: "span", tag: "[Company1]" },
        { span: "Mira Vos", cls: "PERSON", src: "span", tag: "[Person1]" },
        { span: "Nowhere Inc", cls: "COMPANY", src: "span", tag: "[Company2]" },
      ]),
    );
    expect(entities.map((r) => [r.key, r.occ])).toEqual([["e0", 2], ["e1", 2], ["e2", 0]]);
  });

  it("drops rejected terms shorter than 3 and keeps the first 40 of the rest as suspects", () => {
    const rejected = [{ span: "ab", verdict: "other" }, ...Array.from({ length: 45 }, (_, i) => ({ span: `Term${i}`, verdict: "other" }))];
    const { suspects } = toReviewRows(done([], rejected));
    expect(suspects).toHaveLength(40);
    expect(suspects[0]).toEqual({ text: "Term0", verdict: "other", occ: 0 });
    expect(suspects[39].text).toBe("Term39");
  });

  it("counts a suspect's occurrences and passes completeness through", () => {
    const result = toReviewRows(done([], [{ span: "The Company", verdict: "unclassified" }]));
    expect(result.suspects).toEqual([{ text: "The Company", verdict: "unclassified", occ: 1 }]);
    expect(result.doc).toBe(DOC);
    expect(result.complete).toBe(false);
    expect(result.completeBy).toEqual({ span: true, rails: true, battery: true, residue: false, suspicion: true });
  });

  it("accepts a result without rejected terms", () => {
    const { suspects, entities } = toReviewRows({ doc: "", table: [], complete: true, completeBy: {} });
    expect(suspects).toEqual([]);
    expect(entities).toEqual([]);
  });
});
