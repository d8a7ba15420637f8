import { beforeAll, describe, expect, it } from "vitest";
import { walkDocx } from "./walkDocx";
import { XmlParseError } from "./xmlScan";
import { openZip } from "../zip/openZip";
import type { DocxWalk } from "../walkTypes";
import { forensicLetter } from "../../../../../tests/fixtures/docx/packageDocuments";
import { CUSTOM_XML_PARTS, commentsXml, p, r, repack, wordDocument } from "../../../../../tests/fixtures/docx/wordParts";
import { mulberry32 } from "../../../../../tests/fixtures/seededRandom";

// The failures the reader and the walker document; anything else escaping is a fault.
const DOCUMENTED = [
  /^not a zip \(no end-of-central-directory\)$/,
  /^bad central directory$/,
  /^zip .+ lies past the end of the file /,
  /^unsupported zip method \d+ for /,
  /^zip entry .+ is larger than .+ when inflated — refusing to read it$/,
];

function isDocumented(err: unknown): boolean {
  if (!(err instanceof Error) || err.message === "") return false;
  if (err instanceof XmlParseError) return true;
  // The decompressor's own failures (zlib's codes under node).
  if (String((err as { code?: unknown }).code).startsWith("Z_")) return true;
  return DOCUMENTED.some((pattern) => pattern.test(err.message));
}

function mutate(source: Uint8Array, random: () => number): Uint8Array {
  const bytes = source.slice();
  const pick = random();
  const flips = 1 + Math.floor(random() * 4);
  if (pick < 0.7) {
    for (let i = 0; i < flips; i++) bytes[Math.floor(random() * bytes.length)] ^= 1 << Math.floor(random() * 8);
    return bytes;
  }
  const cut = bytes.subarray(0, Math.floor(random() * bytes.length));
  if (pick < 0.85) return cut;
  for (let i = 0; i < flips && cut.length > 0; i++) cut[Math.floor(random() * cut.length)] = Math.floor(random() * 256);
  return cut;
}

function checkWalk(walk: DocxWalk): void {
  for (const item of walk.items) {
    expect(item.part).toBeTypeOf("string");
    expect(/\S/.test(item.text)).toBe(true);
    if (item.author !== undefined) expect(["deleted", "inserted", "comment"]).toContain(item.kind);
    if (item.kind === "comment") expect(item.author).toBeTypeOf("string");
    if (item.kind === "alt-text") expect(item.author === undefined && item.hidden === undefined).toBe(true);
  }
  const listed = Object.values(walk.inventory).flat();
  expect(new Set(listed).size).toBe(listed.length);
  expect(walk.complete).toBe(walk.inventory.unrecognized.length === 0 && walk.inventory.invalid.length === 0);
}

describe("mutated containers", () => {
  const sources: Uint8Array[] = [];
  beforeAll(async () => {
    const letter = await forensicLetter();
    const small = wordDocument(p(r("Ann"), `<w:ins w:author="B"><w:r><w:t>Lee</w:t></w:r></w:ins>`), [
      ["word/comments.xml", commentsXml(`<w:comment w:author="C">${p(r("note"))}</w:comment>`)],
      ...CUSTOM_XML_PARTS,
    ]);
    // Stored copies let flipped bytes land in the XML itself, not only in deflate streams.
    sources.push(letter, await repack(letter, { store: true }), small, await repack(small, { store: true }));
  });

  it("never let an undocumented failure escape openZip", async () => {
    const random = mulberry32(20261214);
    let failures = 0;
    for (let i = 0; i < 2000; i++) {
      const bytes = mutate(sources[i % sources.length], random);
      try {
        const zip = openZip(bytes, { inflateLimit: 4 * 1024 * 1024 });
        for (const name of zip.names.slice(0, 2)) await zip.read(name);
      } catch (err) {
        failures++;
        if (!isDocumented(err)) throw err;
      }
    }
    // The mutations must reach the failure paths, or the loop proves nothing.
    expect(failures).toBeGreaterThan(100);
  });

  it("never let an undocumented failure escape walkDocx, and keep its guarantees when it succeeds", async () => {
    const random = mulberry32(7);
    let failures = 0;
    let walks = 0;
    for (let i = 0; i < 1000; i++) {
      const bytes = mutate(sources[i % sources.length], random);
      let walk: DocxWalk;
      try {
        walk = await walkDocx(bytes, { inflateLimit: 4 * 1024 * 1024 });
      } catch (err) {
        failures++;
        if (!isDocumented(err)) throw err;
        continue;
      }
      walks++;
      checkWalk(walk);
    }
    expect(failures).toBeGreaterThan(50);
    expect(walks).toBeGreaterThan(50);
  });
});
