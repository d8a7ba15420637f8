import { describe, expect, it } from "vitest";
import { emailMatches } from "./emailScan";
import { EMAIL_SOURCE } from "./patternRules";

const byPattern = (text: string): Array<{ start: number; end: number }> =>
  [...text.matchAll(new RegExp(EMAIL_SOURCE, "g"))].map((m) => ({ start: m.index, end: m.index + m[0].length }));

describe("emailMatches", () => {
  it.each([
    ["mira@acme.com", [[0, 13]]],
    ["a@b.co-x@c.org", [[0, 6], [6, 14]]],
    ["a@b.comx@c.org", [[0, 8]]],
    ["x@y.c and @acme.com and a@.io", []],
    ["mira.vos@acme.widget.co.uk.", [[0, 26]]],
    ["a@b.c1d.ef2", [[0, 10]]],
  ])("%j", (text, expected) => {
    expect(emailMatches(text).map((m) => [m.start, m.end])).toEqual(expected);
  });

  it("finds exactly what the rule's pattern finds on random text", () => {
    const alphabet = "aZ1._%+-@@.. xé";
    let state = 99;
    // mulberry32: small, seeded, and uniform in its low bits too.
    const next = (n: number): number => {
      state = (state + 0x6d2b79f5) >>> 0;
      let t = state;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) % n;
    };
    for (let n = 0; n < 20000; n++) {
      let text = "";
      const len = next(24);
      for (let i = 0; i < len; i++) text += alphabet[next(alphabet.length)];
      expect(emailMatches(text), JSON.stringify(text)).toEqual(byPattern(text));
    }
  });
});
