import { describe, expect, it } from "vitest";
import { openZip } from "./openZip";
import { buildZip } from "../../../../../tests/fixtures/zip/zipBuilder";
import { zipCases } from "../../../../../tests/fixtures/zip/zipCases";

const text = (bytes: Uint8Array | undefined) => (bytes === undefined ? undefined : new TextDecoder().decode(bytes));

describe("openZip: finding the end record", () => {
  it.each([
    ["an archive comment of 65,535 bytes", zipCases.longComment(), ["a.txt"]],
    // unzip opens this one too: the end record lies 65,558 bytes before the end.
    ["a full comment and one trailing byte", zipCases.longCommentThenBytes(1), ["a.txt"]],
    ["a zero-entry directory", zipCases.empty(), []],
    ["bytes before the first local header", zipCases.selfExtractorPrefix(), ["a.txt"]],
  ])("opens %s", (_, bytes, names) => {
    expect(openZip(bytes).names).toEqual(names);
  });

  it.each([
    ["an empty buffer", new Uint8Array(0)],
    ["a buffer that starts with PK but is shorter than 22 bytes", new Uint8Array([0x50, 0x4b, 3, 4, 0, 0, 0, 0, 0, 0])],
    ["21 bytes ending in an end-record signature", new Uint8Array([...new Uint8Array(17), 0x50, 0x4b, 5, 6])],
    ["a comment one byte too long for the scan window", zipCases.commentTooLong()],
    ["a full comment and two trailing bytes", zipCases.longCommentThenBytes(2)],
    ["plain text", new TextEncoder().encode("PK but nothing of a zip ".repeat(10))],
  ])("refuses %s", (_, bytes) => {
    expect(() => openZip(bytes)).toThrow(new Error("not a zip (no end-of-central-directory)"));
  });

  it("takes the signature nearest the end", () => {
    // The fake end record inside the comment names no entries.
    expect(openZip(zipCases.commentHoldsSignature()).names).toEqual([]);
  });

  it("reads a container that is a view into a larger buffer", async () => {
    const inner = zipCases.twoEntries();
    const outer = new Uint8Array(inner.byteLength + 40);
    outer.set(inner, 17);
    const zip = openZip(outer.subarray(17, 17 + inner.byteLength));
    expect(text(await zip.read("a.txt"))).toBe("alpha");
    expect(text(await zip.read("dir/b.txt"))).toBe("bravo ".repeat(100));
  });
});

describe("openZip: the central directory", () => {
  it("lists names in directory order, folders included", () => {
    expect(openZip(zipCases.twoEntries()).names).toEqual(["a.txt", "dir/", "dir/b.txt"]);
  });

  it("keeps a duplicate name at its first place and reads the later record", async () => {
    const zip = openZip(zipCases.duplicates());
    expect(zip.names).toEqual(["x.txt", "y.txt"]);
    expect(text(await zip.read("x.txt"))).toBe("second");
  });

  it("decodes names as UTF-8 whatever the flags, malformed bytes as U+FFFD", () => {
    expect(openZip(zipCases.malformedName()).names).toEqual(["a\uFFFDb"]);
    expect(openZip(buildZip([{ name: "Résumé — ü.xml", data: "x" }])).names).toEqual(["Résumé — ü.xml"]);
  });

  it("skips extra fields and file comments between records", async () => {
    const zip = openZip(zipCases.withExtras());
    expect(zip.names).toEqual(["e.txt"]);
    expect(text(await zip.read("e.txt"))).toBe("extra-laden");
  });

  it.each([
    ["a record without its signature", zipCases.badCentralSignature(), /^bad central directory$/],
    ["a ZIP64 entry-count marker", zipCases.zip64Count(), /^bad central directory$|past the end/],
    ["a ZIP64 directory-offset marker", zipCases.zip64Offset(), /^bad central directory$|past the end/],
  ])("fails on %s", (_, bytes, message) => {
    expect(() => openZip(bytes)).toThrow(message);
  });

  it("fails with a bounds error when a name runs past the end", () => {
    const bytes = zipCases.twoEntries();
    const view = new DataView(bytes.buffer);
    const cd = view.getUint32(bytes.byteLength - 22 + 16, true);
    view.setUint16(cd + 28, 0xffff, true);
    expect(() => openZip(bytes)).toThrow(/past the end of the file/);
  });
});

describe("ZipArchive.read", () => {
  it("returns stored entries as views into the caller's buffer", async () => {
    const bytes = zipCases.twoEntries();
    const data = await openZip(bytes).read("a.txt");
    expect(data?.buffer).toBe(bytes.buffer);
    expect(text(data)).toBe("alpha");
  });

  it("gives nothing for a name not in the archive", async () => {
    expect(await openZip(zipCases.twoEntries()).read("missing.txt")).toBeUndefined();
  });

  it("reads entries written with a data descriptor by the directory's sizes", async () => {
    const zip = openZip(zipCases.dataDescriptor());
    expect(text(await zip.read("word/document.xml"))).toBe("<w:document>dd</w:document>");
    expect(text(await zip.read("after.txt"))).toBe("after");
  });

  it("cuts a stored entry short at the end of the buffer without error", async () => {
    const data = await openZip(zipCases.storedRunsPastEnd()).read("long.txt");
    // The data starts with the entry's own bytes, then whatever the buffer holds up to its end.
    expect(text(data)?.startsWith("abcdef")).toBe(true);
  });

  it.each([9, 12, 14, 1, 99])("refuses method %i by name", async (method) => {
    await expect(openZip(zipCases.methods()).read(`m${method}.bin`)).rejects.toThrow(
      new Error(`unsupported zip method ${method} for m${method}.bin`),
    );
  });

  it.each([
    ["a corrupt stream", zipCases.corruptDeflate(), "bad.xml", "invalid block type"],
    ["a stream cut short", zipCases.truncatedDeflate(), "cut.xml", "unexpected end of file"],
  ])("fails on %s with the decompressor's message", async (_, bytes, name, message) => {
    await expect(openZip(bytes).read(name)).rejects.toThrow(message);
  });

  it("fails with a bounds error for a local header past the end", async () => {
    await expect(openZip(zipCases.localHeaderPastEnd()).read("lost.txt")).rejects.toThrow(/past the end of the file/);
  });
});

describe("ZipArchive.read: inflated size ceiling", () => {
  it.each([
    [1024 * 1024, "1 MiB"],
    [64 * 1024, "64 KiB"],
    [1000, "1000 bytes"],
  ])("refuses an entry that inflates past %i bytes", async (limit, label) => {
    const zip = openZip(zipCases.bomb(3), { inflateLimit: limit });
    await expect(zip.read("word/document.xml")).rejects.toThrow(
      new Error(`zip entry word/document.xml is larger than ${label} when inflated — refusing to read it`),
    );
  });

  it("reads an entry of exactly the ceiling", async () => {
    const data = await openZip(zipCases.bomb(2), { inflateLimit: 2 * 1024 * 1024 }).read("word/document.xml");
    expect(data?.byteLength).toBe(2 * 1024 * 1024);
  });

  // The stated inflated size only sizes the first buffer; the stream decides what comes out.
  it.each([
    ["the true size", 6000],
    ["too small a size", 10],
    ["no size at all", 0],
    ["a size far beyond the data", 200 * 1024 * 1024],
    ["a size beyond the ceiling", 0xffffffff],
  ])("reads an entry whose directory states %s", async (_name, size) => {
    const data = "Margaret Okafor ".repeat(375);
    const zip = openZip(buildZip([{ name: "word/document.xml", data, size }]), { inflateLimit: 1024 * 1024 });
    const read = await zip.read("word/document.xml");
    expect(new TextDecoder().decode(read)).toBe(data);
    expect(read!.buffer.byteLength).toBeLessThan(2 * data.length);
  });

  it("refuses a zip bomb at the default ceiling of 256 MiB", async () => {
    const zip = openZip(zipCases.bomb(257));
    await expect(zip.read("word/document.xml")).rejects.toThrow(
      new Error("zip entry word/document.xml is larger than 256 MiB when inflated — refusing to read it"),
    );
  });
});
