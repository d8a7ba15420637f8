import { describe, expect, it } from "vitest";
import { CLASSIFY_GRAMMAR, CLASSIFY_SYSTEM } from "../rails";
import type { CompleteOptions } from "../sweeps";
import { runSuspicionScorer } from "./runSuspicionScorer";

function byTerm(answers: Record<string, string | Error>) {
  const calls: Array<{ system: string; user: string; opts: CompleteOptions }> = [];
  const complete = async (system: string, user: string, opts: CompleteOptions) => {
    calls.push({ system, user, opts });
    const answer = answers[/\nTerm: "(.*)"$/.exec(user)?.[1] ?? ""] ?? "generic";
    if (answer instanceof Error) throw answer;
    return answer;
  };
  return { complete, calls };
}

const masked = "[Person1] Vosberg met Dr. Vos and Mr. Stone about SE060622-001 in annual_report.pdf for Acme Inc.";

describe("runSuspicionScorer", () => {
  it("admits shapes without a call and classifies the rest in their context", async () => {
    const model = byTerm({ Vosberg: "person", Vos: " PERSON ", Stone: "" });
    const result = await runSuspicionScorer(masked, model.complete);
    expect(model.calls.map((c) => c.user)).toEqual([
      'Context: "...[Person1] Vosberg met Dr. Vos and Mr. Sto..."\nTerm: "Vosberg"',
      'Context: "...erson1] Vosberg met Dr. Vos and Mr. Stone about SE0..."\nTerm: "Vos"',
      'Context: "...erg met Dr. Vos and Mr. Stone about SE060622-001 in a..."\nTerm: "Stone"',
      'Context: "...ual_report.pdf for Acme Inc...."\nTerm: "Inc"',
    ]);
    for (const call of model.calls) expect(call).toMatchObject({ system: CLASSIFY_SYSTEM, opts: { grammar: CLASSIFY_GRAMMAR, maxTokens: 6 } });
    expect(result).toEqual({
      complete: true,
      entries: [
        { span: "Vosberg", cls: "PERSON", src: "b3:name-particle+mask-adjacent-cap" },
        { span: "Vos", cls: "PERSON", src: "b3:honorific-adjacent" },
        { span: "SE060622-001", cls: "ID", src: "b3:digit-hybrid" },
        { span: "annual_report.pdf", cls: "ID", src: "b3:file-ish" },
      ],
      rejects: [
        { span: "Stone", verdict: "unclassified" },
        { span: "Inc", verdict: "generic" },
      ],
    });
  });

  it("a failed call drops that word only and makes the pass incomplete", async () => {
    const model = byTerm({ Vos: new Error("local model http 500") });
    const result = await runSuspicionScorer(masked, model.complete);
    expect(result.complete).toBe(false);
    expect(model.calls).toHaveLength(4);
    expect([...result.entries, ...result.rejects].map((e) => e.span)).toEqual([
      "SE060622-001",
      "annual_report.pdf",
      "Vosberg",
      "Stone",
      "Inc",
    ]);
  });

  it("passes the given prompt and grammar, and honours the threshold", async () => {
    const model = byTerm({});
    await runSuspicionScorer("met Dr. Vos", model.complete, { CLASSIFY_SYSTEM: "S", CLASSIFY_GRAMMAR: "G" });
    expect(model.calls[0]).toMatchObject({ system: "S", opts: { grammar: "G", maxTokens: 6 } });
    const strict = byTerm({});
    expect(await runSuspicionScorer("met Dr. Vos", strict.complete, { threshold: 3 })).toEqual({
      entries: [],
      rejects: [],
      complete: true,
    });
    expect(strict.calls).toHaveLength(0);
  });
});
