import { describe, expect, it } from "vitest";
import { crc32 } from "../../export/crc32";
import { encodeGrayPng, rgbaToGray } from "./grayPng";

async function inflate(data: Uint8Array): Promise<Uint8Array> {
  const stream = new Blob([data as BlobPart]).stream().pipeThrough(new DecompressionStream("deflate"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

/** The chunks of a PNG, each checked against its CRC. */
function chunks(png: Uint8Array): Array<{ type: string; data: Uint8Array }> {
  expect([...png.subarray(0, 8)]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const view = new DataView(png.buffer, png.byteOffset);
  const out = [];
  for (let at = 8; at < png.length; ) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    expect(view.getUint32(at + 8 + length), `CRC of ${type}`).toBe(crc32(png.subarray(at + 4, at + 8 + length)));
    out.push({ type, data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return out;
}

describe("encodeGrayPng", () => {
  it("writes a valid 8-bit grayscale PNG whose rows decode to the pixels, with its resolution", async () => {
    const width = 37;
    const height = 5;
    const gray = Uint8Array.from({ length: width * height }, (_, i) => (i * 7) % 256);
    const parts = chunks(await encodeGrayPng(width, height, gray, 300));
    expect(parts.map((c) => c.type)).toEqual(["IHDR", "pHYs", "IDAT", "IEND"]);
    const header = new DataView(parts[0]!.data.buffer, parts[0]!.data.byteOffset);
    expect([header.getUint32(0), header.getUint32(4), parts[0]!.data[8], parts[0]!.data[9]]).toEqual([width, height, 8, 0]);
    const phys = new DataView(parts[1]!.data.buffer, parts[1]!.data.byteOffset);
    expect([phys.getUint32(0), phys.getUint32(4), parts[1]!.data[8]]).toEqual([11811, 11811, 1]);
    const rows = await inflate(parts[2]!.data);
    expect(rows.length).toBe((width + 1) * height);
    const pixels: number[] = [];
    for (let y = 0; y < height; y++) {
      expect(rows[y * (width + 1)], `filter of row ${y}`).toBe(0);
      pixels.push(...rows.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    }
    expect(pixels).toEqual([...gray]);
  });

  it("refuses pixels that do not fill the size", async () => {
    await expect(encodeGrayPng(4, 4, new Uint8Array(15))).rejects.toThrow("15 pixels for 4 × 4");
  });
});

describe("rgbaToGray", () => {
  it.each<[string, number[], number]>([
    ["white", [255, 255, 255, 255], 255],
    ["black", [0, 0, 0, 255], 0],
    ["pure red by its luma", [255, 0, 0, 255], 76],
    ["transparent paper is white", [0, 0, 0, 0], 255],
    ["half-transparent black is mid grey", [0, 0, 0, 128], 127],
  ])("%s", (_name, rgba, gray) => expect([...rgbaToGray(Uint8Array.from(rgba))]).toEqual([gray]));
});
