import { describe, expect, it } from "vitest";
import { SPAN_PROMPT } from "../sweeps";
import type { StripPhase } from "./protocol";
import { AGREEMENT_SCRIPT, AGREEMENT_TEXT, scriptedModel, type ModelCall } from "./scriptedModel";
import { stripDocument } from "./stripDocument";

const row = (span: string, cls: string, src: string, tag: string, junk = false) =>
  junk ? { span, cls, src, tag, junkSuspect: true } : { span, cls, src, tag };

/** Runs the agreement with calls failing in the passes named; records phases and the calls' pass. */
async function runAgreement(failIn: StripPhase[] = []) {
  let phase: StripPhase | null = null;
  const phases: Array<[StripPhase, number | undefined]> = [];
  const model = scriptedModel(AGREEMENT_SCRIPT, () => phase !== null && failIn.includes(phase));
  const callPhases: Array<StripPhase | null> = [];
  const complete = (system: string, user: string, opts: ModelCall["opts"]) => {
    callPhases.push(phase);
    return model.complete(system, user, opts);
  };
  const result = await stripDocument(AGREEMENT_TEXT, complete, (p, found) => {
    phase = p;
    phases.push([p, found]);
  });
  return { result, phases, calls: model.calls, callPhases };
}

describe("stripDocument on a two-page agreement", () => {
  it("builds the table from every pass, tags numbered per class across passes", async () => {
    const { result, phases } = await runAgreement();
    expect(phases).toEqual([
      ["span", undefined],
      ["rails", 5],
      ["residue", 20],
      ["suspicion", 21],
    ]);
    expect(result.table).toEqual([
      row("Acme Widget Holdings Pte. Ltd", "COMPANY", "span", "[Company1]"),
      row("Mira Vos", "PERSON", "span", "[Person1]"),
      row("Jon Lee", "PERSON", "span", "[Person2]"),
      row("Harbour Lane Capital", "COMPANY", "span", "[Company2]"),
      row("mira.vos@example.org", "EMAIL", "span", "[Email1]"),
      row("12 Harbour Street, Springfield", "ADDRESS", "rail:address", "[Address1]"),
      row("48 Orchard Road, Springfield", "ADDRESS", "rail:address", "[Address2]"),
      row("Nimbus", "BRAND", "rail:mark", "[Brand1]"),
      row("Company", "COMPANY", "rail:classify", "[Company3]", true),
      row("Acme Widget Holdings", "COMPANY", "rail:classify", "[Company4]"),
      row("Priya Raman", "PERSON", "rail:classify", "[Person3]"),
      row("www.acme-widget.com", "ID", "rail:url", "[Id1]"),
      row("+65 6123 4567", "PHONE", "rail:phone", "[Phone1]"),
      row("201912345K", "ID", "rail:id", "[Id2]"),
      row("/s/ Jon Lee", "PERSON", "rail:signature", "[Person4]"),
      row("/s/ Mira Vos", "PERSON", "rail:signature", "[Person5]"),
      // The model-free finders, where no earlier pass covers them: an address the sweep did not
      // list (the fixed e-mail rule would hide it, but review lists it) and names after an honorific.
      row("jon.lee@acme-widget.com", "EMAIL", "find:email", "[Email2]"),
      row("Vos", "PERSON", "find:person", "[Person6]"),
      row("Tanaka", "PERSON", "find:person", "[Person7]"),
      row("99812-ACC", "ID", "engineB:residue", "[Id3]"),
      row("SE060622-001", "ID", "b3:digit-hybrid", "[Id4]"),
      row("supply_register.xlsx", "ID", "b3:file-ish", "[Id5]"),
      row("Steinberg", "COMPANY", "b3:name-particle+title-of-adjacent", "[Company5]"),
    ]);
  });

  it("keeps rejected terms that are not in the table, once, rails first", async () => {
    const { result } = await runAgreement();
    const spans = result.rejected.map((r) => r.span);
    expect(spans.slice(0, 4)).toEqual(["Buyer", "Notices", "SUPPLY AGREEMENT", "UEN"]);
    // The scorer admits the one word it asks about, so the rails' rejects are all there is.
    expect(spans[spans.length - 1]).toBe("NRIC S1234567D");
    // Judged generic by the rails, but admitted by a later pass:
    expect(spans).not.toContain("Mira Vos");
    expect(spans).not.toContain("SE060622-001");
    expect(spans).not.toContain("Company");
    expect(new Set(spans.map((s) => s.toLowerCase())).size).toBe(spans.length);
    expect(result.rejected.every((r) => r.verdict === "generic")).toBe(true);
  });

  it("is complete, with the layers in their order", async () => {
    const { result } = await runAgreement();
    expect(result.complete).toBe(true);
    expect(Object.entries(result.completeBy)).toEqual([
      ["span", true],
      ["rails", true],
      ["battery", true],
      ["residue", true],
      ["suspicion", true],
    ]);
  });

  it("later passes read copies with every earlier find masked", async () => {
    const { calls, callPhases } = await runAgreement();
    const residue = calls.filter((c) => c.kind === "residue").map((c) => c.user).join("\n");
    // "Company" is an ordinary word: its row hides the capitalised defined term, not "a company".
    expect(residue).toContain("between [Company1]. (the “[Company3]”), a company registered");
    expect(residue).toContain("[Person1] (the “Buyer”), of [Address2].");
    expect(residue).not.toMatch(/Mira Vos|Priya Raman|\+65 6123/);
    expect(residue).toContain("[nric]");
    const suspicion = calls.filter((_, i) => callPhases[i] === "suspicion");
    // "Vos" and "Tanaka" follow an honorific: the model-free finders masked them before the scorer ran.
    expect(suspicion.map((c) => /\nTerm: "(.*)"$/.exec(c.user)?.[1])).toEqual(["Steinberg"]);
    expect(suspicion[0].user).not.toContain("99812-ACC");
  });

  it.each([["span"], ["rails"], ["residue"], ["suspicion"]] as Array<[StripPhase]>)(
    "failed calls in the %s pass mark exactly that layer and keep the other passes' finds",
    async (failing) => {
      const baseline = await runAgreement();
      const { result, calls, callPhases } = await runAgreement([failing]);
      expect(callPhases.filter((p) => p === failing).length).toBeGreaterThan(0);
      expect(calls.length).toBeGreaterThan(0);
      expect(result.complete).toBe(false);
      expect(result.completeBy).toEqual({
        span: failing !== "span",
        rails: failing !== "rails",
        battery: true,
        residue: failing !== "residue",
        suspicion: failing !== "suspicion",
      });
      const pass = (src: string): StripPhase | "battery" =>
        src === "span"
          ? "span"
          : src.startsWith("engineB:")
            ? "residue"
            : src.startsWith("b3:")
              ? "suspicion"
              : ["rail:address", "rail:mark", "rail:classify"].includes(src)
                ? "rails"
                : "battery";
      const others = baseline.result.table.filter((e) => pass(e.src) !== failing);
      const now = new Set(result.table.map((e) => `${e.span}|${e.cls}|${e.src}`));
      for (const e of others) expect(now).toContain(`${e.span}|${e.cls}|${e.src}`);
      const lost = baseline.result.table.filter((e) => !now.has(`${e.span}|${e.cls}|${e.src}`));
      expect(lost.length).toBeGreaterThan(0);
    },
  );

  it("an empty text makes no call and an empty, complete table", async () => {
    const model = scriptedModel(AGREEMENT_SCRIPT);
    const result = await stripDocument("", model.complete);
    expect(model.calls).toHaveLength(0);
    expect(result).toEqual({
      table: [],
      rejected: [],
      complete: true,
      completeBy: { span: true, rails: true, battery: true, residue: true, suspicion: true },
    });
  });

  it("folds fullwidth forms before anything reads the text", async () => {
    const model = scriptedModel({ wide: [["ID", "AB12345"]], classify: {}, residue: [] });
    const result = await stripDocument("Ref ＡＢ１２３４５ noted.", model.complete);
    expect(model.calls[0]).toMatchObject({ system: SPAN_PROMPT, user: "TEXT CHUNK:\nRef AB12345 noted." });
    expect(result.table).toEqual([row("AB12345", "ID", "span", "[Id1]")]);
  });

  it("a span found by the wide sweep and again by the battery stands once, as the sweep's", async () => {
    const model = scriptedModel({ wide: [["COMPANY", "www.acme.com"]], classify: {}, residue: [] });
    const result = await stripDocument("See www.acme.com today.", model.complete);
    expect(result.table).toEqual([row("www.acme.com", "COMPANY", "span", "[Company1]")]);
  });
});

describe("stripDocument without a model", () => {
  const LETTER = [
    "Castellan Insurance plc",
    "14 Larkspur Close, Harrow HA2 7QT",
    "",
    "Dear Ms Olusegun,",
    "",
    "Your policy number PLY-88213-04 is renewed. Call Harriet Okafor on 020 7946 0123 or write to claims@castellan.example.",
    "IBAN GB82 WEST 1234 5698 7654 32. Castellan will write again.",
    "",
    "Yours sincerely,",
    "",
    "Xolisa Mbeki",
  ].join("\n");

  it("fills the table from the fixed rules when every model call fails, and marks guesses", async () => {
    const result = await stripDocument(LETTER, () => Promise.reject(new Error("no engine")));
    expect(result.complete).toBe(false);
    const table = result.table.map((e) => [e.span, e.cls, e.src]);
    expect(table).toEqual(
      expect.arrayContaining([
        ["Castellan Insurance plc", "COMPANY", "find:company"],
        ["Castellan", "COMPANY", "find:company"],
        // The street line, the town and the postcode are one address.
        ["14 Larkspur Close, Harrow HA2 7QT", "ADDRESS", "find:address"],
        ["Olusegun", "PERSON", "find:person"],
        ["Harriet Okafor", "PERSON", "find:person"],
        ["020 7946 0123", "PHONE", "find:phone"],
        ["claims@castellan.example", "EMAIL", "find:email"],
        ["PLY-88213-04", "ID", "find:reference"],
        ["GB82 WEST 1234 5698 7654 32", "ID", "find:iban"],
        ["Xolisa Mbeki", "PERSON", "find:unsure-person"],
      ]),
    );
    expect(table.filter(([, , src]) => !src.startsWith("find:") && !src.startsWith("rail:"))).toEqual([]);
  });

  it.each([
    ["a letter", LETTER],
    ["an agreement", AGREEMENT_TEXT],
    ["an empty text", ""],
    ["white space only", " \n\t "],
  ])("with no model at all, %s gets the table and flags of a run whose calls fail at once", async (_, text) => {
    const failedRun = await stripDocument(text, () => Promise.reject(new Error("no engine")));
    expect(await stripDocument(text, null)).toEqual(failedRun);
  });

  it("a find of the model and of the rules keeps one row, the model's", async () => {
    const model = scriptedModel({ wide: [["COMPANY", "Harriet Okafor"]], classify: {}, residue: [] });
    const result = await stripDocument(LETTER, model.complete);
    expect(result.table.filter((e) => e.span === "Harriet Okafor")).toEqual([row("Harriet Okafor", "COMPANY", "span", "[Company1]")]);
  });
});
