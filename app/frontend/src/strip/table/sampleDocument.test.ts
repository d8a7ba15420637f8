import { describe, expect, it } from "vitest";
import { findSurvivors, renderRedacted } from "../text";
import { groupEntities } from "./groupEntities";
import { makeSampleDocument, SAMPLE_TEXT } from "./sampleDocument";

describe("makeSampleDocument", () => {
  const sample = makeSampleDocument({ locale: "en-US" });
  const rows = sample.entities ?? [];

  it("is a 757-character, 116-word agreement: a title line and four paragraphs", () => {
    expect(SAMPLE_TEXT).toHaveLength(757);
    expect(sample.text).toBe(SAMPLE_TEXT);
    expect(sample.words).toBe(116);
    expect(SAMPLE_TEXT.split("\n\n")).toHaveLength(5);
    expect(sample.meta).toBe("116 words · sample");
  });

  it("is a ready sample record", () => {
    expect(sample).toMatchObject({
      name: "sample-nda.txt",
      badge: "TXT",
      state: "ready",
      statusLabel: "Sample — entities from the demo set",
      sample: true,
    });
    expect(sample.id).toMatch(/^\d+$/);
  });

  it("takes a new id from the shared counter on every call", () => {
    const next = makeSampleDocument();
    expect(Number(next.id)).toBeGreaterThan(Number(sample.id));
  });

  it("carries 14 canned rows of the stated shape", () => {
    const shape = rows.map((r) => [r.cat, r.tag, r.prov, r.status, r.dead === true, r.junk === true]);
    expect(shape).toEqual([
      ["person", "[PERSON-1]", "both passes", "confirmed", false, false],
      ["person", "[PERSON-2]", "both passes", "confirmed", false, false],
      ["person", "[PERSON-1]", "second sweep", "pending", false, false],
      ["org", "[COMPANY-1]", "both passes", "confirmed", false, false],
      ["org", "[COMPANY-2]", "both passes", "confirmed", false, false],
      ["org", "[COMPANY-1]", "second sweep", "pending", false, false],
      ["org", "[COMPANY-2]", "second sweep", "pending", false, false],
      ["loc", "[ADDRESS-1]", "one pass", "confirmed", false, false],
      ["id", "[ID-1]", "pattern", "confirmed", false, false],
      ["contact", "[PHONE-1]", "one pass", "confirmed", false, false],
      ["contact", "[PHONE-2]", "second sweep", "pending", false, false],
      ["term", "[TERM-3]", "pattern", "pending", true, true],
      ["term", "[TERM-4]", "pattern", "pending", true, true],
      ["term", "[TERM-5]", "pattern", "pending", true, true],
    ]);
    expect(new Set(rows.map((r) => r.key)).size).toBe(14);
    for (const r of rows) {
      expect(r).not.toHaveProperty("cls");
      expect(r).not.toHaveProperty("src");
    }
  });

  it("uses a lower-case partial form of the first person", () => {
    const [first, , partial] = rows;
    expect(partial.text).toBe(partial.text.toLowerCase());
    expect(first.text.toLowerCase()).toContain(partial.text);
  });

  it("counts each row's occurrences as whole words ignoring case, and each row occurs", () => {
    for (const r of rows) expect(SAMPLE_TEXT).toContain(r.text);
    const occ = Object.fromEntries(rows.map((r) => [r.text, r.occ]));
    expect(occ).toMatchObject({ "Corvane Logistics Pte. Ltd.": 2, Corvane: 3, halvorsen: 2, "Mira Halvorsen": 1 });
  });

  it("has one suspect: the country, judged a place", () => {
    expect(sample.suspects).toEqual([{ text: "Singapore", verdict: "place", occ: 1 }]);
  });

  it("renders with no masked row surviving and the boilerplate still readable", () => {
    const redacted = renderRedacted(SAMPLE_TEXT, rows);
    expect(findSurvivors(redacted, rows)).toEqual([]);
    expect(redacted).toContain("Confidential Information");
    expect(redacted).toContain("[PERSON-2]");
    expect(redacted).not.toMatch(/halvorsen|Corvane|Ostrel|0321|0142|201904417K/i);
  });

  it("ignores the stored protected terms", () => {
    const stored = JSON.stringify(["Kallang Sector", "Singapore"]);
    const storage = { getItem: () => stored, setItem: () => undefined };
    Object.defineProperty(globalThis, "localStorage", { value: storage, configurable: true });
    try {
      const fresh = makeSampleDocument();
      expect(fresh.entities?.map((r) => r.cat)).not.toContain("protected");
      expect(fresh.entities).toHaveLength(14);
    } finally {
      delete (globalThis as { localStorage?: unknown }).localStorage;
    }
  });

  it("lists every row under a named group", () => {
    expect(groupEntities(rows).unknownCats).toEqual([]);
  });
});
