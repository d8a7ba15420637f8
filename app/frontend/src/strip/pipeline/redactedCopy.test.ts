import { describe, expect, it } from "vitest";
import type { FoundEntry } from "../sweeps";
import { assignTags } from "../table";
import { substituteSpans } from "../text";
import { redactedCopy } from "./redactedCopy";
import { AGREEMENT_TEXT } from "./scriptedModel";

const e = (span: string, cls = "PERSON", src = "span"): FoundEntry => ({ span, cls, src });

describe("redactedCopy gives what entry-by-entry substitution gives", () => {
  it.each<[string, string, FoundEntry[]]>([
    ["a longer span wins over the shorter inside it", "Mira Vos met Vos.", [e("Vos"), e("Mira Vos")]],
    ["case and white space differ", "MIRA   vos and mira\nVos", [e("Mira Vos")]],
    ["an honorific with its period", "Dr.Mira Vos and Dr. Mira Vos", [e("Dr. Mira Vos")]],
    ["a span inside a longer word stays", "Vosberg and Vos", [e("Vos")]],
    ["e-mail addresses hidden whole before names", "mira.vos@example.org wrote to Mira Vos", [e("Mira Vos"), e("mira")]],
    ["pattern rules after the tags", "Acme Ltd, call +65 6123 4567 or 1234-5678-9012-3456", [e("Acme Ltd", "COMPANY")]],
    ["punctuation at a span's ends", "Call (555) 010-0199 now; #12-03 too.", [e("(555) 010-0199", "PHONE"), e("#12-03", "ADDRESS")]],
    [
      "the agreement with rows of every class",
      AGREEMENT_TEXT,
      [e("Acme Widget Holdings Pte. Ltd", "COMPANY"), e("Mira Vos"), e("Jon Lee"), e("Vos"), e("Acme Widget Holdings", "COMPANY"), e("12 Harbour Street, Springfield", "ADDRESS"), e("Springfield", "ADDRESS"), e("201912345K", "ID")],
    ],
  ])("%s", (_, text, entries) => {
    expect(redactedCopy(text, [entries])).toBe(substituteSpans(text, assignTags([entries])));
  });
});
