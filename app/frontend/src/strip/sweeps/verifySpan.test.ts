import { describe, expect, it } from "vitest";
import { verifySpan } from "./verifySpan";

describe("verifySpan", () => {
  it.each([
    ["verbatim", "Mira Vos", "met Mira Vos today", { ok: true, kind: "verbatim", span: "Mira Vos" }],
    ["doubled space: trimmed", "Mira  Vos", "met Mira Vos today", { ok: true, kind: "trimmed", span: "Mira Vos" }],
    ["punctuation cleaned: trimmed", "(Acme Ltd.),", "Acme Ltd signed", { ok: true, kind: "trimmed", span: "Acme Ltd" }],
    ["broken over a line", "Mira Vos", "met Mira\nVos today", { ok: true, kind: "ws-normalized", span: "Mira\nVos" }],
    ["other case fails", "mira vos", "met Mira Vos", { ok: false, kind: "failed", span: "mira vos" }],
    ["nothing left after cleaning", "®", "Nimbus", { ok: false, kind: "failed", span: "®" }],
    ["absent", "Jon Doe", "met Mira Vos", { ok: false, kind: "failed", span: "Jon Doe" }],
    ["pattern characters are literal", "A+B (Holdings) Ltd", "A+B  (Holdings) Ltd.", { ok: true, kind: "ws-normalized", span: "A+B  (Holdings) Ltd" }],
    // Regression: a model's straight apostrophe or hyphen for the chunk's curly one or minus sign lost the find.
    ["straight apostrophe for a curly one", "l'Église", "voir l’Église ici", { ok: true, kind: "folded", span: "l’Église" }],
    ["hyphen for a minus sign", "INV-88412-ZX", "ref INV−88412−ZX.", { ok: true, kind: "folded", span: "INV−88412−ZX" }],
    ["a word broken at a line end", "Kierkegård", "Kierke-\ngård AS", { ok: true, kind: "folded", span: "Kierke-\ngård" }],
    ["letter-spaced", "Dmitri", "D m i t r i wrote", { ok: true, kind: "folded", span: "D m i t r i" }],
    ["other case still fails when folded", "l'église", "voir l’Église ici", { ok: false, kind: "failed", span: "l'église" }],
  ])("%s", (_name, span, chunk, expected) => {
    expect(verifySpan(span, chunk)).toEqual(expected);
  });
});
