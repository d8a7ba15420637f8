import { describe, expect, it } from "vitest";
import { forgetSourcesBut, holdingBytes, keepSource, sourceOf } from "./sourceBytes";

describe("holdingBytes", () => {
  it("keeps the bytes intake read, untouched when intake hands its buffer over", async () => {
    let reads = 0;
    const file = { name: "a.pdf", size: 3, arrayBuffer: async () => (reads++, Uint8Array.from([1, 2, 3]).buffer) };
    const held = holdingBytes(file);
    expect(held.bytes()).toBeUndefined();
    const given = await held.file.arrayBuffer();
    structuredClone(given, { transfer: [given] }); // handed over to a worker: detached here
    expect(given.byteLength).toBe(0);
    expect([...held.bytes()!]).toEqual([1, 2, 3]);
    expect(reads).toBe(1);
    expect([held.file.name, held.file.size]).toEqual(["a.pdf", 3]);
  });
});

describe("kept sources", () => {
  it("are found by record id until the record leaves the queue", () => {
    keepSource("7", Uint8Array.from([7]));
    keepSource("8", Uint8Array.from([8]));
    forgetSourcesBut(["7", "8"]);
    forgetSourcesBut(["8"]);
    expect(sourceOf("7")).toBeUndefined();
    expect([...sourceOf("8")!]).toEqual([8]);
  });

  it("stay for a record read but not yet in the queue, while the queue changes", () => {
    keepSource("9", Uint8Array.from([9]));
    forgetSourcesBut(["8"]);
    expect([...sourceOf("9")!]).toEqual([9]);
    forgetSourcesBut(["8", "9"]);
    forgetSourcesBut(["8"]);
    expect(sourceOf("9")).toBeUndefined();
  });
});
