import { crc32 } from "./crc32";

/** One archive entry: a name and its content, text (written as UTF-8) or bytes. */
export interface ZipEntry {
  name: string;
  data: string | Uint8Array;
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

/**
 * Writes a stored (uncompressed) ZIP archive. Every name is checked before a byte is written;
 * the first bad or case-insensitively repeated name refuses the whole archive.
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
    const header = new Uint8Array(30 + name.length);
    const h = new DataView(header.buffer);
    h.setUint32(0, 0x04034b50, true);
    h.setUint16(4, 20, true);
    h.setUint16(6, UTF8_NAMES, true);
    h.setUint16(8, 0, true);
    h.setUint16(10, DOS_TIME, true);
    h.setUint16(12, DOS_DATE, true);
    h.setUint32(14, crc, true);
    h.setUint32(18, data.length, true);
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
    c.setUint16(10, 0, true);
    c.setUint16(12, DOS_TIME, true);
    c.setUint16(14, DOS_DATE, true);
    c.setUint32(16, crc, true);
    c.setUint32(20, data.length, true);
    c.setUint32(24, data.length, true);
    c.setUint16(28, name.length, true);
    // extra length, comment length, disk start, internal and external attributes stay 0
    c.setUint32(42, localLength, true);
    record.set(name, 46);

    local.push(header, data);
    localLength += header.length + data.length;
    central.push(record);
    centralLength += record.length;
  }

  const end = new Uint8Array(22);
  const e = new DataView(end.buffer);
  e.setUint32(0, 0x06054b50, true);
  e.setUint16(8, entries.length, true);
  e.setUint16(10, entries.length, true);
  e.setUint32(12, centralLength, true);
  e.setUint32(16, localLength, true);

  const bytes = new Uint8Array(localLength + centralLength + end.length);
  let at = 0;
  for (const piece of [...local, ...central, end]) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return { ok: true, bytes };
}
