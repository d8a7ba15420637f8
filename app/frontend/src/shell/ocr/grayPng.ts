// A grayscale PNG written in the page: scans go to the host small and in one colour channel.
import { crc32 } from "../../export/crc32";

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

function chunk(type: string, data: Uint8Array): Uint8Array {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

async function zlib(data: Uint8Array): Promise<Uint8Array> {
  const stream = new Blob([data as BlobPart]).stream().pipeThrough(new CompressionStream("deflate"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

/** Luma of RGBA pixels (ITU-R BT.601 weights), one byte per pixel. */
export function rgbaToGray(rgba: Uint8ClampedArray | Uint8Array): Uint8Array {
  const gray = new Uint8Array(rgba.length / 4);
  for (let i = 0, p = 0; p < gray.length; i += 4, p += 1) {
    // Transparent paper counts as white.
    const a = rgba[i + 3]! / 255;
    const y = 0.299 * rgba[i]! + 0.587 * rgba[i + 1]! + 0.114 * rgba[i + 2]!;
    gray[p] = Math.round(y * a + 255 * (1 - a));
  }
  return gray;
}

/** An 8-bit grayscale PNG of `gray` (row after row), stating `dpi` as its resolution. */
export async function encodeGrayPng(width: number, height: number, gray: Uint8Array, dpi = 300): Promise<Uint8Array> {
  if (gray.length !== width * height) throw new Error(`grayPng: ${gray.length} pixels for ${width} × ${height}`);
  return encodePng(width, height, gray, 1, dpi);
}

/** An 8-bit PNG of grey (1 channel) or RGB (3 channels) samples, row after row, stating `dpi`. */
export async function encodePng(width: number, height: number, samples: Uint8Array, channels: 1 | 3, dpi = 300): Promise<Uint8Array> {
  if (samples.length !== width * height * channels) throw new Error(`png: ${samples.length} samples for ${width} × ${height} × ${channels}`);
  const header = new Uint8Array(13);
  const h = new DataView(header.buffer);
  h.setUint32(0, width);
  h.setUint32(4, height);
  header[8] = 8; // bit depth
  header[9] = channels === 1 ? 0 : 2; // grayscale or truecolour
  const physical = new Uint8Array(9);
  const ppm = Math.round(dpi / 0.0254);
  new DataView(physical.buffer).setUint32(0, ppm);
  new DataView(physical.buffer).setUint32(4, ppm);
  physical[8] = 1; // metres
  // Each row is led by its filter byte; 0 (none) keeps the encoder simple and deflate does the rest.
  const stride = width * channels;
  const rows = new Uint8Array((stride + 1) * height);
  for (let y = 0; y < height; y++) rows.set(samples.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
  const parts = [
    new Uint8Array(SIGNATURE),
    chunk("IHDR", header),
    chunk("pHYs", physical),
    chunk("IDAT", await zlib(rows)),
    chunk("IEND", new Uint8Array(0)),
  ];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}
