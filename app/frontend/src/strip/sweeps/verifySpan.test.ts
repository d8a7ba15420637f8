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
  ])("%s", (_name, span, chunk, expected) => {
    expect(verifySpan(span, chunk)).toEqual(expected);
  });
});
