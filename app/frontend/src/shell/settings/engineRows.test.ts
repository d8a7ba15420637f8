import { describe, expect, it } from "vitest";
import type { EngineStatus } from "../engine";
import { PLACEHOLDER_PIN } from "../../export";
import { NO_PIN, engineProgramRow, fingerprintRow, modelFileRow, retryOffered, shortDigest, statusTone } from "./engineRows";
import type { ModelCheck } from "../engine/hostAnswers";

const PIN = "C8B1E53F1B2B7D6F4A0E9C3D5F7A1B2C4E6D8F0A2B4C6D8E0F1A3B5C7D9E1F30";
const FOUND = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789FEDCBA";

const check = (verdict: ModelCheck["verdict"], found = true, searched: string[] = []): ModelCheck => ({
  found,
  path: found ? "/home/u/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf" : null,
  verdict,
  searched,
});

describe("Fingerprint row", () => {
  it.each([
    ["verified", check({ state: "verified" }), { tone: "go", text: "matches the pin — checked byte for byte on this machine ", mono: "(C8B1E53F…9E1F30)" }],
    // The digits shown for a mismatch are those of the file found, never the pin's.
    ["mismatch", check({ state: "mismatch", found: FOUND }), { tone: "red", bold: true, text: "DOES NOT match the pin — this file was refused and will not be loaded ", mono: "(found 01234567…FEDCBA)" }],
    [
      "unreadable",
      check({ state: "unreadable", error: "open /m.gguf: Permission denied" }),
      { tone: "red", text: "could not be read all the way through, so it cannot be verified — refused (open /m.gguf: Permission denied)" },
    ],
    ["unchecked", check({ state: "unchecked" }), { tone: "muted", text: "not checked yet" }],
    ["an unknown state", check({ state: "pending" }), { tone: "muted", text: "not checked yet" }],
    ["no answer", null, { tone: "muted", text: "not checked yet" }],
  ])("reads %s", (_, answer, expected) => {
    expect(fingerprintRow(true, answer, PIN)).toMatchObject(expected);
  });

  it.each([
    ["a mismatch", check({ state: "mismatch", found: FOUND }), "(this file: 01234567…FEDCBA)"],
    ["no answer", null, undefined],
    ["a file not yet checked", check({ state: "unchecked" }), undefined],
  ] as const)("with the placeholder pin, blames the build for %s instead of the file", (_, answer, mono) => {
    const row = fingerprintRow(true, answer, PLACEHOLDER_PIN);
    expect(row).toMatchObject({ tone: "amber", text: NO_PIN });
    expect(row.mono).toBe(mono);
    expect(`${row.text}${row.mono ?? ""}`).not.toContain(PLACEHOLDER_PIN.slice(0, 8));
  });

  it("says the developer preview verifies nothing, whatever the answer", () => {
    expect(fingerprintRow(false, check({ state: "verified" }), PIN)).toEqual({ tone: "muted", text: "the developer preview does not verify weights" });
  });

  it.each([
    [PIN, "C8B1E53F…9E1F30"],
    [FOUND, "01234567…FEDCBA"],
    ["ABCDEF", "ABCDEF"],
  ])("shortens %s to %s", (hex, expected) => {
    expect(shortDigest(hex)).toBe(expected);
  });
});

describe("Model file row", () => {
  const notFound = "not found yet — the app will tell you how to get it on first run";
  it.each([
    ["a found file", check({ state: "unchecked" }), { tone: "muted", text: "", mono: "/home/u/.local/share/Velmora Redact/models/gemma-4-E2B_q4_0-it.gguf" }],
    ["no answer", null, { tone: "amber", text: notFound }],
    ["not found, nothing searched", check({ state: "unchecked" }, false, []), { tone: "amber", text: notFound }],
    [
      "not found in three folders",
      check({ state: "unchecked" }, false, ["/a/m.gguf", "/b/m.gguf", "/c/m.gguf"]),
      { tone: "amber", text: `${notFound} (it looks in: /a/m.gguf · /b/m.gguf · /c/m.gguf)` },
    ],
  ])("shows %s", (_, answer, expected) => {
    expect(modelFileRow(true, answer)).toEqual(expected);
  });

  it("defers to the app in developer preview", () => {
    expect(modelFileRow(false, null).text).toBe("handled automatically in the developer preview");
  });
});

describe("Engine program row", () => {
  it.each([
    ["absent before the answer", true, null, null],
    ["absent in developer preview", false, { port: 49331, found: "/x", looked: [] }, null],
    ["the path found", true, { port: 49331, found: "/opt/llama-server", looked: ["/a"] }, { kind: "found", path: "/opt/llama-server" }],
    [
      "every path tried and the port when none is found",
      true,
      { port: 49331, found: null, looked: ["/app/llama-server", "/app/binaries/llama-server", "or set VELMO_LLAMA_SERVER to the full path of llama-server"] },
      { kind: "none", port: 49331, looked: ["/app/llama-server", "/app/binaries/llama-server", "or set VELMO_LLAMA_SERVER to the full path of llama-server"] },
    ],
  ] as const)("is %s", (_, inside, locations, expected) => {
    expect(engineProgramRow(inside, locations ? { ...locations, looked: [...locations.looked] } : null)).toEqual(expected);
  });
});

describe("Status row", () => {
  it.each<[EngineStatus, boolean]>([
    ["offline", true],
    ["nomodel", true],
    ["nobinary", true],
    ["refused", true],
    ["checking", false],
    ["starting", false],
    ["ready", false],
    ["adopted", false],
  ])("offers Retry for %s: %s", (status, offered) => {
    expect(retryOffered(status)).toBe(offered);
  });

  it.each([
    ["go", "go"],
    ["red", "red"],
    ["amber", "amber"],
  ] as const)("draws tone %s as %s", (tone, expected) => {
    expect(statusTone(tone)).toBe(expected);
  });
});
