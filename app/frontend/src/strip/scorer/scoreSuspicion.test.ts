import { describe, expect, it } from "vitest";
import { SUSPICION_FEATURES } from "./features";
import { scoreSuspicion } from "./scoreSuspicion";

const fired = (word: string, before = "") =>
  SUSPICION_FEATURES.filter((f) => f.test(word, before)).map((f) => f.name);

describe("SUSPICION_FEATURES", () => {
  it("are eight, in order, with their weights", () => {
    expect(SUSPICION_FEATURES.map((f) => [f.name, f.weight])).toEqual([
      ["corp-suffix", 2],
      ["name-particle", 1],
      ["digit-hybrid", 2],
      ["file-ish", 2],
      ["honorific-adjacent", 2],
      ["title-of-adjacent", 1],
      ["mask-adjacent-cap", 1],
      ["camel-residue", 1],
    ]);
  });

  it.each([
    ["Inc.", "", ["corp-suffix"]],
    ["GmbH", "", ["corp-suffix"]],
    ["McKinsey", "", ["name-particle"]],
    ["O'Brien", "", ["name-particle"]],
    ["Vosberg", "[Person1] ", ["name-particle", "mask-adjacent-cap"]],
    ["SE060622-001", "", ["digit-hybrid"]],
    ["INV-2231", "", ["digit-hybrid"]],
    ["AB12-34", "", []],
    ["annual_report.pdf", "", ["file-ish"]],
    ["Vos", "met Dr. ", ["honorific-adjacent"]],
    ["vos", "met Dr. ", []],
    ["Acme", "the founder of ", ["title-of-adjacent"]],
    ["Acme", "the CEO of  ", ["title-of-adjacent"]],
    ["Acme", "[company1] ", []],
    ["iPhone", "", ["camel-residue"]],
  ])("%s after %j", (word, before, expected) => {
    expect(fired(word, before)).toEqual(expected);
  });
});

describe("scoreSuspicion", () => {
  it("shortlists words reaching the threshold with their context", () => {
    expect(scoreSuspicion("We met Dr. Vos today about it.")).toEqual([
      { span: "Vos", score: 2, features: ["honorific-adjacent"], ctx: "We met Dr. Vos today about it." },
    ]);
  });

  it.each([
    ["one feature of weight 1 is not enough", "McKinsey and iPhone", []],
    ["a serial number", "ref SE060622-001 here", ["SE060622-001"]],
    ["a corporate suffix is cleaned", "Acme Inc. signed", ["Inc"]],
    ["words shorter than 3 are never scored", "Mr. Al and Co", []],
    ["three units are", "Mr. Alf and Co.", ["Alf", "Co"]],
  ])("%s", (_name, text, spans) => {
    expect(scoreSuspicion(text).map((c) => c.span)).toEqual(spans);
  });

  it("ctx keeps 24 units each side on one line, untrimmed", () => {
    const text = "x".repeat(30) + "\n\n ref AB123456 in\tfile " + "y".repeat(30);
    const [candidate] = scoreSuspicion(text);
    expect(candidate.ctx).toBe("x".repeat(17) + " ref AB123456 in file " + "y".repeat(15));
  });

  it("keeps a word's first place but takes a later, higher score with its context and features", () => {
    const text = "acme_plan.pdf then Vosberg then [Person1] Vosberg and Mr. Stone and Dr. Vosberg now";
    const list = scoreSuspicion(text);
    expect(list.map((c) => [c.span, c.score, c.features])).toEqual([
      ["Vosberg", 3, ["name-particle", "honorific-adjacent"]],
      ["acme_plan.pdf", 2, ["file-ish"]],
      ["Stone", 2, ["honorific-adjacent"]],
    ]);
    expect(list[0].ctx).toBe("g and Mr. Stone and Dr. Vosberg now");
  });

  it("equal scores keep their order of first recording", () => {
    const text = "Mr. Bell, Mr. Abel, ZZ1234, Mr. Bell";
    expect(scoreSuspicion(text).map((c) => c.span)).toEqual(["Bell", "Abel", "ZZ1234"]);
  });

  it("keeps the 60 highest, earlier ones first among equals", () => {
    const serials = Array.from({ length: 70 }, (_, i) => `AB${String(1000 + i)}00`);
    const text = serials.join(" ") + " [Person1] Vosberg Inc";
    const list = scoreSuspicion(text);
    expect(list).toHaveLength(60);
    // "Inc" and "Vosberg" score 2 like the serials, so they fall behind all earlier ones.
    expect(list.map((c) => c.span)).toEqual(serials.slice(0, 60));
    expect(scoreSuspicion(text, { maxCandidates: 3 }).map((c) => c.span)).toEqual(serials.slice(0, 3));
  });
});
