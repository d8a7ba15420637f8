import { describe, expect, it } from "vitest";
import { toBase64 } from "./base64";

describe("toBase64", () => {
  it.each<[string, number]>([
    ["empty", 0],
    ["one byte (two pads)", 1],
    ["two bytes (one pad)", 2],
    ["across the slice boundary", 0x8000 * 2 + 5],
  ])("matches the standard encoding: %s", (_name, length) => {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 31 + 7) % 256);
    // Without the engine's own encoder, so the slicing fallback is what runs here.
    const plain = new Uint8Array(bytes);
    Object.defineProperty(plain, "toBase64", { value: undefined });
    expect(toBase64(plain)).toBe(Buffer.from(bytes).toString("base64"));
  });
});
