import { crc32 } from "./crc32";

/** One archive entry: a name and its content, text (written as UTF-8) or bytes. */
export interface ZipEntry {
  name: string;
  data: string | Uint8Array;
  /** The content already compressed as raw DEFLATE, written in its place (method 8); stored otherwise. */
  deflated?: Uint8Array;
}

/** Why an entry name is refused, or undefined when it is acceptable. */
export function checkEntryName(name: string): string | undefined {
  if (name === "") return "an entry needs a name";
  if (name.length > 200) return `entry name is too long (${name.length} > 200)`;
  if (/^(\/|\p{L}:)/u.test(name)) return `entry name must be relative: ${name}`;
  if (name.includes("\\")) return `entry name must use forward slashes: ${name}`;
  if (name.split("/").some((seg) => seg === "." || seg === "..")) return `entry name must not traverse: ${name}`;
  if (/[\u0000-\u001f\u007f]/.test(name)) return "entry name contains a control character";
  return undefined;
}

/** Result of writing an archive: its bytes, or the reason nothing was written. */
export type ZipResult = { ok: true; bytes: Uint8Array } | { ok: false; error: string };

const DOS_TIME = 0;
const DOS_DATE = 33; // 1 January 1980
const UTF8_NAMES = 0x0800;
// The end record counts entries in 16 bits: from this many on, the ZIP64 end records carry the count
// (0xFFFF itself is the sign that they do).
const ZIP64_FROM_ENTRIES = 0xffff;
// Sizes and offsets are written in 32 bits; 0xFFFFFFFF is reserved as the ZIP64 sign.
const MAX_ARCHIVE_BYTES = 0xfffffffe;
const ZIP64_VERSION = 45;

/**
 * Writes a ZIP archive of stored (uncompressed) entries, or of entries handed over already deflated.
 * Every name is checked before a byte is written;
 * the first bad or case-insensitively repeated name refuses the whole archive. From 65,535 entries on
 * the count goes into ZIP64 end records; an archive past 4 GiB is refused.
 */
export function zipStore(entries: readonly ZipEntry[]): ZipResult {
  const seen = new Set<string>();
  for (const entry of entries) {
    const problem = checkEntryName(entry.name);
    if (problem) return { ok: false, error: `zipStore: ${problem}` };
    const folded = entry.name.toLowerCase();
    if (seen.has(folded)) return { ok: false, error: `zipStore: duplicate entry name: ${entry.name}` };
    seen.add(folded);
  }

  const encoder = new TextEncoder();
  const local: Uint8Array[] = [];
  const central: Uint8Array[] = [];
  let localLength = 0;
  let centralLength = 0;
  for (const entry of entries) {
    const name = encoder.encode(entry.name);
    const data = typeof entry.data === "string" ? encoder.encode(entry.data) : entry.data;
    const crc = crc32(data);
    const written = entry.deflated ?? data;
    const method = entry.deflated ? 8 : 0;
    const header = new Uint8Array(30 + name.length);
    const h = new DataView(header.buffer);
    h.setUint32(0, 0x04034b50, true);
    h.setUint16(4, 20, true);
    h.setUint16(6, UTF8_NAMES, true);
    h.setUint16(8, method, true);
    h.setUint16(10, DOS_TIME, true);
    h.setUint16(12, DOS_DATE, true);
    h.setUint32(14, crc, true);
    h.setUint32(18, written.length, true);
    h.setUint32(22, data.length, true);
    h.setUint16(26, name.length, true);
    h.setUint16(28, 0, true);
    header.set(name, 30);

    const record = new Uint8Array(46 + name.length);
    const c = new DataView(record.buffer);
    c.setUint32(0, 0x02014b50, true);
    c.setUint16(4, 20, true);
    c.setUint16(6, 20, true);
    c.setUint16(8, UTF8_NAMES, true);
    c.setUint16(10, method, true);
    c.setUint16(12, DOS_TIME, true);
    c.setUint16(14, DOS_DATE, true);
    c.setUint32(16, crc, true);
    c.setUint32(20, written.length, true);
    c.setUint32(24, data.length, true);
    c.setUint16(28, name.length, true);
    // extra length, comment length, disk start, internal and external attributes stay 0
    c.setUint32(42, localLength, true);
    record.set(name, 46);

    local.push(header, written);
    localLength += header.length + written.length;
    central.push(record);
    centralLength += record.length;
    if (localLength + centralLength > MAX_ARCHIVE_BYTES) {
      return { ok: false, error: "zipStore: the archive would pass 4 GiB — export fewer documents at a time" };
    }
  }

  const end = endRecords(entries.length, centralLength, localLength);
  const bytes = new Uint8Array(localLength + centralLength + end.length);
  let at = 0;
  for (const piece of [...local, ...central, end]) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return { ok: true, bytes };
}

/**
 * The end of central directory record, preceded by the ZIP64 end record and its locator when the entry
 * count does not fit the record's 16 bits: an archive of 65,537 entries must not claim to hold 1.
 */
function endRecords(count: number, centralLength: number, centralOffset: number): Uint8Array {
  const zip64 = count >= ZIP64_FROM_ENTRIES;
  const out = new Uint8Array((zip64 ? 56 + 20 : 0) + 22);
  const v = new DataView(out.buffer);
  let at = 0;
  if (zip64) {
    const recordOffset = centralOffset + centralLength;
    v.setUint32(0, 0x06064b50, true);
    v.setBigUint64(4, 44n, true); // size of the rest of this record
    v.setUint16(12, ZIP64_VERSION, true);
    v.setUint16(14, ZIP64_VERSION, true);
    // this disk and the central directory's disk stay 0
    v.setBigUint64(24, BigInt(count), true);
    v.setBigUint64(32, BigInt(count), true);
    v.setBigUint64(40, BigInt(centralLength), true);
    v.setBigUint64(48, BigInt(centralOffset), true);
    v.setUint32(56, 0x07064b50, true);
    // the disk holding the ZIP64 end record stays 0
    v.setBigUint64(64, BigInt(recordOffset), true);
    v.setUint32(72, 1, true); // total number of disks
    at = 76;
  }
  v.setUint32(at, 0x06054b50, true);
  v.setUint16(at + 8, zip64 ? 0xffff : count, true);
  v.setUint16(at + 10, zip64 ? 0xffff : count, true);
  v.setUint32(at + 12, centralLength, true);
  v.setUint32(at + 16, centralOffset, true);
  return out;
}
