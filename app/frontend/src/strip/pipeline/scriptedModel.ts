// A stand-in for the local model, answering from fixed lists: for tests and the pipeline benchmark.
import { CLASSIFY_SYSTEM } from "../rails";
import { RESIDUE_PROMPT, SPAN_PROMPT, type CompleteFn, type CompleteOptions } from "../sweeps";

export type ModelCallKind = "span" | "classify" | "residue";

export interface ScriptedModelScript {
  /** Wide sweep: "CLASS: span" for each listed span the chunk holds. */
  wide: ReadonlyArray<readonly [string, string]>;
  /** Classification answers by term; other terms are "generic". */
  classify: Readonly<Record<string, string>>;
  /** Residue sweep: as `wide`, over the masked copy. */
  residue: ReadonlyArray<readonly [string, string]>;
}

export interface ModelCall {
  kind: ModelCallKind;
  system: string;
  user: string;
  opts: CompleteOptions;
}

const CHUNK_HEADINGS: Record<string, string> = {
  span: "TEXT CHUNK:\n",
  residue: "DOCUMENT (already partially masked):\n",
};

function listed(pairs: ReadonlyArray<readonly [string, string]>, chunk: string): string {
  const lines = pairs.filter(([, span]) => chunk.includes(span)).map(([cls, span]) => `${cls}: ${span}`);
  return lines.length === 0 ? "NONE" : lines.join("\n");
}

/**
 * A model that answers instantly from a script. `fail` decides, per call, whether the call fails
 * (as an unreachable engine would); every call is recorded in `calls`.
 */
export function scriptedModel(
  script: ScriptedModelScript,
  fail: (call: ModelCall) => boolean = () => false,
): { complete: CompleteFn; calls: ModelCall[] } {
  const calls: ModelCall[] = [];
  const complete: CompleteFn = async (system, user, opts) => {
    const kind: ModelCallKind | null =
      system === SPAN_PROMPT ? "span" : system === RESIDUE_PROMPT ? "residue" : system === CLASSIFY_SYSTEM ? "classify" : null;
    if (kind === null) throw new Error("unexpected system prompt");
    const call = { kind, system, user, opts };
    calls.push(call);
    if (fail(call)) throw new Error("local model unreachable: connection refused");
    if (kind === "classify") return script.classify[/\nTerm: "(.*)"$/.exec(user)?.[1] ?? ""] ?? "generic";
    const chunk = user.slice(CHUNK_HEADINGS[kind].length);
    return listed(kind === "span" ? script.wide : script.residue, chunk);
  };
  return { complete, calls };
}

/** A two-page supply agreement with people, companies, a brand, contact details and identifiers. */
export const AGREEMENT_TEXT = [
  "SUPPLY AGREEMENT",
  "",
  "This Supply Agreement is made on 3 March 2025 between Acme Widget Holdings Pte. Ltd. (the “Company”), " +
    "a company registered in Singapore with UEN 201912345K, whose office is at 12 Harbour Street, Springfield, " +
    "and Mira Vos (the “Buyer”), of 48 Orchard Road, Springfield.",
  "",
  "1. Supply. The Company shall supply Nimbus® filtration units to the Buyer. Each unit carries a serial " +
    "number such as SE060622-001, recorded in the register file supply_register.xlsx kept by the Company.",
  "",
  "2. Price. The Buyer shall pay the Company within thirty (30) Business Days of each invoice. Payments go to " +
    "ledger 99812-ACC at Harbour Lane Capital.",
  "",
  "3. Notices. Notices to the Company go to Mr. Jon Lee, Director, at jon.lee@acme-widget.com or +65 6123 4567. " +
    "Notices to the Buyer go to mira.vos@example.org.",
  "",
  "4. Confidential Information. Each Party shall keep the other Party’s Confidential Information secret. " +
    "Ms. Vos may share it with her adviser Dr. Tanaka and the CEO of Steinberg only.",
  "\f",
  "5. Term. This Agreement runs from the Effective Date until terminated by either Party on ninety days’ notice. " +
    "The Company’s rights pass to any successor of Acme Widget Holdings.",
  "",
  "6. Governing law. The laws of Singapore govern this Agreement.",
  "",
  "Signed for Acme Widget Holdings Pte. Ltd.: /s/ Jon Lee",
  "Signed by the Buyer: /s/ Mira Vos",
  "Witness: Priya Raman, NRIC S1234567D, see www.acme-widget.com",
].join("\n");

/** What the scripted model answers on the agreement. */
export const AGREEMENT_SCRIPT: ScriptedModelScript = {
  wide: [
    ["COMPANY", "Acme Widget Holdings Pte. Ltd."],
    ["PERSON", "Mira Vos"],
    ["PERSON", "Jon Lee"],
    ["COMPANY", "Harbour Lane Capital"],
    ["EMAIL", "mira.vos@example.org"],
    ["PERSON", "Ghost Writer"],
  ],
  classify: {
    Company: "company",
    "Priya Raman": "person",
    "Harbour Lane Capital": "company",
    "Acme Widget Holdings": "company",
    Singapore: "place",
    Springfield: "place",
    Tanaka: "person",
    Steinberg: "company",
  },
  residue: [["ID", "99812-ACC"], ["ID", "201912345K"], ["PERSON", "[Person1]"]],
};
