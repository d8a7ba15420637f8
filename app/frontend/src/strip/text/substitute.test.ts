import { describe, expect, it } from "vitest";
import { renderRedacted } from "./mask";
import { substituteSpans } from "./substitute";
import type { SubstitutionEntry } from "./types";

const e = (span: string, tag: string): SubstitutionEntry => ({ span, tag, cls: "PERSON", src: "span" });

describe("substituteSpans", () => {
  it.each<[string, SubstitutionEntry[], string]>([
    ["Mira Vos met Vos.", [e("Vos", "[Person2]"), e("Mira Vos", "[Person1]")], "[Person1] met [Person2]."],
    ["Dr. Mira Vos and dr.mira vos", [e("Dr. Mira Vos", "[Person1]")], "[Person1] and [Person1]"],
    ["Person wrote to Person1", [e("Person", "[Person2]")], "[Person2] wrote to Person1"],
    ["Acme (Pte.) Ltd signed", [e("Acme (Pte.) Ltd", "[Company1]")], "[Company1] signed"],
    ["cost $1 for Vos", [e("Vos", "$&")], "cost $1 for $&"],
    ["mail vos@acme.com", [], "mail [email]"],
    ["Vos and Al", [e("   ", "[Person1]")], "Vos and Al"],
  ])("%j", (text, entries, expected) => {
    expect(substituteSpans(text, entries)).toBe(expected);
  });

  it("agrees with renderRedacted on the shared example", () => {
    const text = "Mira Vos met Vos.";
    const rows = [
      { text: "Mira Vos", tag: "[Person1]" },
      { text: "Vos", tag: "[Person2]" },
    ];
    expect(renderRedacted(text, rows)).toBe("[Person1] met [Person2].");
  });

  it("counts missing arguments as empty", () => {
    expect(substituteSpans(null, null)).toBe("");
  });
});

describe("substituteSpans and e-mail addresses", () => {
  it("hides an address whole even when a listed name stands inside it", () => {
    const entries: SubstitutionEntry[] = [{ span: "Vos", tag: "[Person1]", cls: "PERSON", src: "wide" }];
    expect(substituteSpans("Mail vos@vos-family.com, Vos.", entries)).toBe("Mail [email], [Person1].");
  });
});

describe("substituteSpans and overlapping entries", () => {
  it.each<[string, string, SubstitutionEntry[], string]>([
    [
      "a shorter overlapping entry is not dropped",
      "1400 Commerce Street\nDallas, TX 75201",
      [e("1400 Commerce Street", "[Address1]"), e("Street Dallas, TX 75201", "[Address2]")],
      "[Address2]",
    ],
    ["a name glued to an address", "Contact Mira Vos.mira@example.org", [e("Mira Vos", "[Person1]")], "Contact [Person1]"],
    ["an e-mail entry keeps its own tag", "Write mira@example.org", [e("mira@example.org", "[Email1]")], "Write [Email1]"],
  ])("%s", (_name, text, entries, expected) => {
    expect(substituteSpans(text, entries)).toBe(expected);
  });
});
