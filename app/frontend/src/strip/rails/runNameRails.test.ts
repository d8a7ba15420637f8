import { describe, expect, it } from "vitest";
import type { CompleteOptions } from "../sweeps";
import { CLASSIFY_GRAMMAR, CLASSIFY_SYSTEM, classifyUserMessage } from "./classify";
import { gatherRailCandidates } from "./railCandidates";
import { railContext, runNameRails } from "./runNameRails";

interface Call {
  system: string;
  user: string;
  opts: CompleteOptions;
}

/** Answers by the quoted term of the user message; an Error fails the call; unknown terms get "generic". */
function byTerm(answers: Record<string, string | Error>) {
  const calls: Call[] = [];
  const complete = async (system: string, user: string, opts: CompleteOptions) => {
    calls.push({ system, user, opts });
    const term = /\nTerm: "(.*)"$/.exec(user)?.[1] ?? "";
    const answer = answers[term] ?? "generic";
    if (answer instanceof Error) throw answer;
    return answer;
  };
  return { complete, calls, terms: () => calls.map((c) => /\nTerm: "(.*)"$/.exec(c.user)?.[1]) };
}

describe("classification prompt", () => {
  it("is eight lines and a one-line grammar of seven words", () => {
    const lines = CLASSIFY_SYSTEM.split("\n");
    expect(lines).toHaveLength(8);
    expect(lines[0]).toBe(
      "You classify what a quoted term refers to inside a business document. Answer with exactly one word:",
    );
    expect(lines.slice(1).map((l) => l.split(" - ")[0])).toEqual([
      "person",
      "company",
      "brand",
      "address",
      "place",
      "date",
      "generic",
    ]);
    expect(CLASSIFY_GRAMMAR).toBe('root ::= "person" | "company" | "brand" | "address" | "place" | "date" | "generic"');
  });

  it("quotes the context between ellipses and the term", () => {
    expect(classifyUserMessage("met Mira Vos", "Mira Vos")).toBe('Context: "...met Mira Vos..."\nTerm: "Mira Vos"');
  });
});

describe("gatherRailCandidates", () => {
  it("admits addresses and marked names, and weighs runs and defined terms", () => {
    const text =
      "Mira Vos (the “Buyer”) lives at 12 Main Street, Springfield. Buy Nimbus® from Mira Vos. " +
      "The Buyer pays. 12 main street is her home; NIMBUS ships.";
    const { auto, candidates } = gatherRailCandidates(text);
    expect(auto).toEqual([
      { span: "12 Main Street, Springfield", cls: "ADDRESS", src: "rail:address" },
      { span: "Buy Nimbus", cls: "BRAND", src: "rail:mark" },
    ]);
    expect(candidates).toEqual([
      { span: "Buyer", count: 5 },
      { span: "Mira Vos", count: 2 },
      { span: "Main Street", count: 1 },
      { span: "NIMBUS", count: 1 },
    ]);
  });

  it("a defined term counts five once, plus its runs", () => {
    const text = "(“Acme Group”) and (“Acme Group”) and Acme Group again";
    expect(gatherRailCandidates(text).candidates).toEqual([{ span: "Acme Group", count: 3 + 5 }]);
  });

  it("a candidate equal to an automatic find, in any case, is not kept", () => {
    const text = "Nimbus® and NIMBUS, at 4 Oak Road, or OAK ROAD.";
    const { auto, candidates } = gatherRailCandidates(text);
    expect(auto.map((a) => a.span)).toEqual(["4 Oak Road", "Nimbus"]);
    expect(candidates).toEqual([{ span: "Oak Road", count: 2 }]);
  });
});

describe("railContext", () => {
  it("takes 100 units each side of the first occurrence, white space on one line", () => {
    const text = "x".repeat(150) + " met  mira\nvos here " + "y".repeat(150);
    const ctx = railContext(text, "Mira Vos");
    // The occurrence ("mira\nvos", 8 units) spans 156–164, so the context is 56–264.
    expect(ctx).toBe("x".repeat(94) + " met mira vos here " + "y".repeat(94));
    expect(railContext("nothing here", "Mira Vos")).toBe("");
  });
});

describe("runNameRails", () => {
  const text =
    "This Agreement is made by Acme Widget Holdings (the “Company”) and Mira Vos (the “Buyer”), of 12 Main Street. " +
    "Mira Vos buys Nimbus® units. Jon Lee, of SPRINGFIELD, witnessed it.";

  it("classifies each candidate once, heaviest first, with the prompt, grammar and six tokens", async () => {
    const model = byTerm({ "Mira Vos": " Person\n", "Acme Widget Holdings": "COMPANY", SPRINGFIELD: "place" });
    const result = await runNameRails(text, model.complete);
    expect(model.terms()).toEqual([
      "Company",
      "Buyer",
      "Mira Vos",
      "Acme Widget Holdings",
      "Main Street",
      "Jon Lee",
      "SPRINGFIELD",
    ]);
    for (const call of model.calls) {
      expect(call.system).toBe(CLASSIFY_SYSTEM);
      expect(call.opts).toEqual({ grammar: CLASSIFY_GRAMMAR, maxTokens: 6 });
    }
    const at = text.indexOf("Mira Vos");
    expect(at).toBeLessThan(100);
    expect(model.calls[2].user).toBe(`Context: "...${text.slice(0, at + 8 + 100)}..."\nTerm: "Mira Vos"`);
    expect(result).toEqual({
      complete: true,
      entries: [
        { span: "12 Main Street", cls: "ADDRESS", src: "rail:address" },
        { span: "Nimbus", cls: "BRAND", src: "rail:mark" },
        { span: "Mira Vos", cls: "PERSON", src: "rail:classify" },
        { span: "Acme Widget Holdings", cls: "COMPANY", src: "rail:classify" },
      ],
      rejects: [
        { span: "Company", verdict: "generic" },
        { span: "Buyer", verdict: "generic" },
        { span: "Main Street", verdict: "generic" },
        { span: "Jon Lee", verdict: "generic" },
        { span: "SPRINGFIELD", verdict: "place" },
      ],
    });
  });

  it("an empty or unknown answer rejects; a failed call loses the candidate and the pass is incomplete", async () => {
    const model = byTerm({ Company: "", Buyer: new Error("local model unreachable: refused"), "Jon Lee": "person." });
    const result = await runNameRails(text, model.complete);
    expect(model.calls).toHaveLength(7);
    expect(result.complete).toBe(false);
    expect(result.rejects).toContainEqual({ span: "Company", verdict: "unclassified" });
    expect(result.rejects).toContainEqual({ span: "Jon Lee", verdict: "person." });
    expect([...result.entries, ...result.rejects].some((e) => e.span === "Buyer")).toBe(false);
  });

  it("an empty text makes no call", async () => {
    const model = byTerm({});
    expect(await runNameRails("", model.complete)).toEqual({ entries: [], rejects: [], complete: true });
    expect(model.calls).toHaveLength(0);
  });
});
