import { describe, expect, it } from "vitest";
import { BOILERPLATE_TERMS, markBoilerplate } from "./boilerplate";

const entry = (span: string, junkSuspect?: true) => ({ span, cls: "COMPANY", src: "span", tag: "[Company1]", ...(junkSuspect ? { junkSuspect } : {}) });

describe("markBoilerplate", () => {
  it("holds 37 terms", () => {
    expect(BOILERPLATE_TERMS.size).toBe(37);
  });

  it.each([
    ["The Company", true],
    ["Company's", true],
    ["Business  Days", true],
    ["Directors", true],
    ["Parties", true],
    ["Landlords", true],
    ["the Tenant’s", true],
    ["THE BUYER.", true],
    ["Acme Company", false],
    ["The Acme", false],
    ["Boss", false],
  ])("%s → %s", (span, suspect) => {
    const [marked] = markBoilerplate([entry(span)]);
    expect(marked.junkSuspect === true).toBe(suspect);
    expect(marked).toMatchObject({ span, cls: "COMPANY", src: "span", tag: "[Company1]" });
  });

  it("removes a stale flag and leaves its input untouched", () => {
    const input = [entry("Acme Ltd", true)];
    const [marked] = markBoilerplate(input);
    expect("junkSuspect" in marked).toBe(false);
    expect(input[0].junkSuspect).toBe(true);
  });
});
