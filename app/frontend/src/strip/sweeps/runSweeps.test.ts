import { describe, expect, it } from "vitest";
import { RESIDUE_PROMPT, SPAN_PROMPT } from "./prompts";
import { runResidueSweep, runWideSweep } from "./runSweeps";
import type { CompleteOptions } from "./types";

interface Call {
  system: string;
  user: string;
  opts: CompleteOptions;
}

/** A model that answers each call from a script, in order; an Error in the script fails that call. */
function scripted(answers: Array<string | Error>) {
  const calls: Call[] = [];
  const complete = async (system: string, user: string, opts: CompleteOptions) => {
    calls.push({ system, user, opts });
    const answer = answers[calls.length - 1] ?? "NONE";
    if (answer instanceof Error) throw answer;
    return answer;
  };
  return { complete, calls };
}

const twoChunks = "Mira Vos works for Acme Ltd. ".repeat(10) + "\n" + "Call Jon Lee at ACME. ".repeat(13);

describe("runWideSweep", () => {
  it("asks once per chunk with the prompt, the chunk and 400 tokens, no grammar", async () => {
    const model = scripted([]);
    await runWideSweep(twoChunks, model.complete);
    expect(model.calls.length).toBe(2);
    expect(model.calls[0].system).toBe(SPAN_PROMPT);
    expect(model.calls[0].user.startsWith("TEXT CHUNK:\nMira Vos")).toBe(true);
    expect(model.calls[0].opts).toEqual({ maxTokens: 400 });
  });

  it("keeps verified spans once, with the class of the first finding", async () => {
    const model = scripted([
      "PERSON: Mira Vos\nCOMPANY: Acme Ltd.\nPERSON: Ghost Name\nPERSON: X",
      "BRAND: ACME\nPERSON: Jon Lee\nCOMPANY: Acme Ltd",
    ]);
    const result = await runWideSweep(twoChunks, model.complete);
    expect(result).toEqual({
      complete: true,
      entries: [
        { span: "Mira Vos", cls: "PERSON", src: "span" },
        { span: "Acme Ltd", cls: "COMPANY", src: "span" },
        { span: "ACME", cls: "BRAND", src: "span" },
        { span: "Jon Lee", cls: "PERSON", src: "span" },
      ],
    });
  });

  it("a failed call loses that chunk only and marks the pass incomplete", async () => {
    const model = scripted([new Error("local model http 503"), "PERSON: Jon Lee"]);
    const result = await runWideSweep(twoChunks, model.complete);
    expect(model.calls.length).toBe(2);
    expect(result.complete).toBe(false);
    expect(result.entries).toEqual([{ span: "Jon Lee", cls: "PERSON", src: "span" }]);
  });

  it("an empty text makes no call and is complete", async () => {
    const model = scripted([]);
    expect(await runWideSweep("", model.complete)).toEqual({ entries: [], complete: true });
    expect(model.calls).toHaveLength(0);
  });

  it("honours the chunk options", async () => {
    const model = scripted([]);
    await runWideSweep("a b c d e f g h", model.complete, { chunkChars: 4, overlap: 0 });
    expect(model.calls.map((c) => c.user.slice("TEXT CHUNK:\n".length))).toEqual(["a b ", "c d ", "e f ", "g h"]);
  });
});

describe("runResidueSweep", () => {
  const masked = "[Person1] of [Company1] can be reached at www.acme.com or 555-0199, ref AB-77.";

  it("uses the residue prompt with 300 tokens, maps URL to ID and drops listed tags", async () => {
    const model = scripted(["URL: www.acme.com\nPHONE: 555-0199\nID: [Person1]\nID: Person1\nID: AB-77"]);
    const result = await runResidueSweep(masked, model.complete);
    expect(model.calls[0]).toMatchObject({ system: RESIDUE_PROMPT, opts: { maxTokens: 300 } });
    expect(model.calls[0].user).toBe("DOCUMENT (already partially masked):\n" + masked);
    expect(result).toEqual({
      complete: true,
      entries: [
        { span: "www.acme.com", cls: "ID", src: "engineB:residue" },
        { span: "555-0199", cls: "PHONE", src: "engineB:residue" },
        { span: "AB-77", cls: "ID", src: "engineB:residue" },
      ],
    });
  });

  it("chunks by 900 with overlap 100", async () => {
    const model = scripted([]);
    await runResidueSweep("x".repeat(1700), model.complete);
    expect(model.calls.map((c) => c.user.length - "DOCUMENT (already partially masked):\n".length)).toEqual([900, 900]);
  });

  it("a failing call makes the pass incomplete", async () => {
    const model = scripted([new Error("boom")]);
    expect(await runResidueSweep(masked, model.complete)).toEqual({ entries: [], complete: false });
  });
});

describe("answers in JSON", () => {
  // Regression: a model that answered in JSON listed nothing the line reader takes, and the pass
  // reported a clean "nothing found" for text it had not read.
  it.each<[string, string, boolean]>([
    ["a JSON array of objects", '[{"class": "PERSON", "span": "Mira Vos"}]', false],
    ["a fenced JSON object", '```json\n{"PERSON": ["Mira Vos"]}\n```', false],
    ["an empty JSON array", "[]", false],
    ["NONE", "NONE", true],
    ["an empty answer", "", true],
    ["lines that list a tag", "[Person1]\nID: [Person1]", true],
  ])("%s → the pass is complete: %s", async (_name, answer, complete) => {
    const wide = await runWideSweep("Mira Vos signed.", scripted([answer]).complete);
    const residue = await runResidueSweep("[Person1] signed.", scripted([answer]).complete);
    expect(wide.complete).toBe(complete);
    expect(residue.complete).toBe(complete);
  });

  it("keeps the other chunks' spans when one chunk's answer is JSON", async () => {
    const result = await runWideSweep(twoChunks, scripted(['{"PERSON": "Mira Vos"}', "PERSON: Jon Lee"]).complete);
    expect(result.complete).toBe(false);
    expect(result.entries.map((e) => e.span)).toEqual(["Jon Lee"]);
  });
});
