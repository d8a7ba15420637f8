import { describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateRawSync } from "node:zlib";
import { crc32 } from "./crc32";
import { checkEntryName, zipStore, type ZipEntry } from "./zipStore";

const bytes = (s: string) => new TextEncoder().encode(s);

function written(entries: ZipEntry[]): Uint8Array {
  const result = zipStore(entries);
  if (!result.ok) throw new Error(result.error);
  return result.bytes;
}

describe("crc32", () => {
  it.each([
    ["", 0],
    ["abc", 0x352441c2],
    ["The quick brown fox jumps over the lazy dog", 0x414fa339],
  ])("of %j is %i", (text, crc) => {
    expect(crc32(bytes(text))).toBe(crc);
  });
});

describe("zipStore layout", () => {
  it("writes stored entries with the fixed date, UTF-8 flag, sizes and offsets", () => {
    const archive = written([
      { name: "a.txt", data: "abc" },
      { name: "ü/b.txt", data: new Uint8Array([1, 2]) },
    ]);
    const v = new DataView(archive.buffer, archive.byteOffset, archive.byteLength);
    // first local header
    expect(v.getUint32(0, true)).toBe(0x04034b50);
    expect(v.getUint16(4, true)).toBe(20);
    expect(v.getUint16(6, true)).toBe(0x0800);
    expect(v.getUint16(8, true)).toBe(0);
    expect(v.getUint16(10, true)).toBe(0);
    expect(v.getUint16(12, true)).toBe(33);
    expect(v.getUint32(14, true)).toBe(0x352441c2);
    expect(v.getUint32(18, true)).toBe(3);
    expect(v.getUint32(22, true)).toBe(3);
    expect(v.getUint16(26, true)).toBe(5);
    expect(new TextDecoder().decode(archive.subarray(30, 35))).toBe("a.txt");
    expect(new TextDecoder().decode(archive.subarray(35, 38))).toBe("abc");
    // second local header starts right after the first entry's data; its name is UTF-8 (ü is 2 bytes)
    const second = 38;
    expect(v.getUint32(second, true)).toBe(0x04034b50);
    expect(v.getUint16(second + 26, true)).toBe(8);
    const localEnd = second + 30 + 8 + 2;
    // central directory
    expect(v.getUint32(localEnd, true)).toBe(0x02014b50);
    expect(v.getUint16(localEnd + 4, true)).toBe(20);
    expect(v.getUint16(localEnd + 8, true)).toBe(0x0800);
    expect(v.getUint16(localEnd + 14, true)).toBe(33);
    expect(v.getUint32(localEnd + 42, true)).toBe(0);
    const secondCentral = localEnd + 46 + 5;
    expect(v.getUint32(secondCentral + 42, true)).toBe(second);
    // end record
    const end = archive.length - 22;
    expect(v.getUint32(end, true)).toBe(0x06054b50);
    expect(v.getUint16(end + 8, true)).toBe(2);
    expect(v.getUint16(end + 10, true)).toBe(2);
    expect(v.getUint32(end + 12, true)).toBe(end - localEnd);
    expect(v.getUint32(end + 16, true)).toBe(localEnd);
    expect(v.getUint16(end + 20, true)).toBe(0);
  });

  it("gives an empty entry CRC 0 and sizes 0", () => {
    const v = new DataView(written([{ name: "empty.txt", data: "" }]).buffer);
    expect([v.getUint32(14, true), v.getUint32(18, true), v.getUint32(22, true)]).toEqual([0, 0, 0]);
  });
});

describe("entry-name checks refuse the whole archive before writing", () => {
  it.each([
    ["", "an entry needs a name"],
    ["x".repeat(201), "entry name is too long (201 > 200)"],
    ["/etc/passwd", "entry name must be relative: /etc/passwd"],
    ["C:evil.txt", "entry name must be relative: C:evil.txt"],
    ["a\\b.txt", "entry name must use forward slashes: a\\b.txt"],
    ["a/../b.txt", "entry name must not traverse: a/../b.txt"],
    ["./b.txt", "entry name must not traverse: ./b.txt"],
    ["bad\u007fname", "entry name contains a control character"],
    ["tab\tname", "entry name contains a control character"],
  ])("%j", (name, message) => {
    expect(checkEntryName(name)).toBe(message);
    expect(zipStore([{ name: "ok.txt", data: "x" }, { name, data: "y" }])).toEqual({ ok: false, error: `zipStore: ${message}` });
  });

  it("accepts a 200-character name and names with dots inside segments", () => {
    expect(checkEntryName("x".repeat(200))).toBeUndefined();
    expect(checkEntryName("redacted/a..b.redacted.txt")).toBeUndefined();
  });

  it("refuses names that differ only in letter case", () => {
    expect(zipStore([{ name: "Report.txt", data: "" }, { name: "report.TXT", data: "" }])).toEqual({
      ok: false,
      error: "zipStore: duplicate entry name: report.TXT",
    });
  });
});

describe("independent readers accept the archive", () => {
  const cases: [string, ZipEntry[]][] = [
    [
      "documents and a manifest",
      [
        { name: "MANIFEST.txt", data: "Velmora Redact — bulk export manifest\n" },
        { name: "redacted/Zoë’s report.redacted.txt", data: "[Person1] met [Company1].\n" },
        { name: "redacted/empty.redacted.txt", data: "" },
      ],
    ],
    ["only the manifest", [{ name: "MANIFEST.txt", data: "nothing\n" }]],
  ];

  it.each(cases)("%s: unzip -t and Python's zipfile read names and contents back", (_label, entries) => {
    const dir = mkdtempSync(join(tmpdir(), "zipstore-"));
    try {
      const path = join(dir, "out.zip");
      writeFileSync(path, written(entries));
      expect(execFileSync("unzip", ["-t", path], { encoding: "utf8" })).toMatch(/No errors detected/);
      const script =
        "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
        "print(json.dumps([[i.filename, z.read(i).decode('utf-8'), i.compress_type, i.date_time[:3]] for i in z.infolist()]))";
      const read = JSON.parse(execFileSync("python3", ["-c", script, path], { encoding: "utf8" }));
      expect(read).toEqual(entries.map((e) => [e.name, e.data, 0, [1980, 1, 1]]));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  it("an entry handed over deflated is written as method 8 and reads back as its content", () => {
    const text = "<w:document>" + "<w:p><w:r><w:t>[Person1] signs.</w:t></w:r></w:p>".repeat(200) + "</w:document>";
    const dir = mkdtempSync(join(tmpdir(), "zipstore-"));
    try {
      const path = join(dir, "out.zip");
      const archive = written([
        { name: "word/document.xml", data: bytes(text), deflated: new Uint8Array(deflateRawSync(bytes(text))) },
        { name: "stored.txt", data: "as is" },
      ]);
      expect(archive.length).toBeLessThan(text.length / 4);
      writeFileSync(path, archive);
      expect(execFileSync("unzip", ["-t", path], { encoding: "utf8" })).toMatch(/No errors detected/);
      const script =
        "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
        "print(json.dumps([[i.filename, z.read(i).decode('utf-8'), i.compress_type] for i in z.infolist()]))";
      expect(JSON.parse(execFileSync("python3", ["-c", script, path], { encoding: "utf8" }))).toEqual([
        ["word/document.xml", text, 8],
        ["stored.txt", "as is", 0],
      ]);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe("archives of more entries than the end record can count", () => {
  // Regression: the end record's 16-bit count wrapped, so an archive of 65,537 entries claimed 1.
  it.each([65_534, 65_535, 65_537])("%i entries: the end records count every one and readers list them all", (count) => {
    const entries: ZipEntry[] = Array.from({ length: count }, (_, i) => ({ name: `redacted/d${i}.txt`, data: i % 1000 === 0 ? `doc ${i}` : "" }));
    const dir = mkdtempSync(join(tmpdir(), "zipstore-"));
    try {
      const path = join(dir, "many.zip");
      writeFileSync(path, written(entries));
      // The count the end records claim (a wrapped count read "number of entries: 1") …
      expect(execFileSync("zipinfo", ["-h", path], { encoding: "utf8" })).toContain(`number of entries: ${count}\n`);
      // … and the entries a reader lists.
      const listing = execFileSync("unzip", ["-l", path], { encoding: "utf8", maxBuffer: 64 << 20 });
      expect(listing.trimEnd().split("\n").pop()).toMatch(new RegExp(`\\s${count} files$`));
      const script =
        "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nn=z.infolist()\n" +
        "print(json.dumps([len(n), n[-1].filename, z.read('redacted/d65000.txt').decode()]))";
      const read = JSON.parse(execFileSync("python3", ["-c", script, path], { encoding: "utf8" }));
      expect(read).toEqual([count, `redacted/d${count - 1}.txt`, "doc 65000"]);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }, 120_000);
});
