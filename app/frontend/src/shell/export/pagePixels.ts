// A drawn page's pixels as the samples of a PNG: one grey channel when the page has no colour (most
// pages, a third of the bytes), else RGB. Drawn on white, so alpha is never needed.

/** Channels that differ by no more than this still make a grey pixel (smoothing leaves slight tints). */
const GREY_TOLERANCE = 6;

export function pageSamples(rgba: Uint8ClampedArray | Uint8Array): { samples: Uint8Array; channels: 1 | 3 } {
  const pixels = rgba.length / 4;
  let coloured = false;
  for (let i = 0; i < rgba.length && !coloured; i += 4) {
    const r = rgba[i]!;
    const g = rgba[i + 1]!;
    const b = rgba[i + 2]!;
    coloured = Math.abs(r - g) > GREY_TOLERANCE || Math.abs(g - b) > GREY_TOLERANCE || Math.abs(r - b) > GREY_TOLERANCE;
  }
  if (!coloured) {
    const grey = new Uint8Array(pixels);
    for (let i = 0, p = 0; p < pixels; i += 4, p += 1) grey[p] = Math.round(0.299 * rgba[i]! + 0.587 * rgba[i + 1]! + 0.114 * rgba[i + 2]!);
    return { samples: grey, channels: 1 };
  }
  const rgb = new Uint8Array(pixels * 3);
  for (let i = 0, o = 0; o < rgb.length; i += 4, o += 3) {
    rgb[o] = rgba[i]!;
    rgb[o + 1] = rgba[i + 1]!;
    rgb[o + 2] = rgba[i + 2]!;
  }
  return { samples: rgb, channels: 3 };
}
