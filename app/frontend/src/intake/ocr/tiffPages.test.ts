import { describe, expect, it } from "vitest";
import { tiffOf } from "../../../../../tests/fixtures/tiff";
import { isTiff, tiffPageCount } from "./tiffPages";

describe("tiffPageCount", () => {
  it.each<[string, Uint8Array, number]>([
    ["one page", tiffOf(1), 1],
    ["three pages, little-endian", tiffOf(3), 3],
    ["three pages, big-endian", tiffOf(3, { little: false }), 3],
    ["a chain that loops back is counted once round", tiffOf(3, { links: [26, 8, 0] }), 2],
    ["a directory pointing past the end stops the count", tiffOf(2, { links: [9999, 0] }), 1],
    ["no directory at all still is one page", tiffOf(0), 1],
    ["a cut header", Uint8Array.from([0x49, 0x49, 0x2a]), 1],
  ])("%s", (_name, bytes, pages) => expect(tiffPageCount(bytes)).toBe(pages));

  it("tells a TIFF by its first bytes", () => {
    expect([isTiff(tiffOf(1)), isTiff(tiffOf(1, { little: false })), isTiff(Uint8Array.from([0x89, 0x50, 0x4e, 0x47]))]).toEqual([true, true, false]);
  });
});
