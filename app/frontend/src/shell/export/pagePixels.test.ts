import { describe, expect, it } from "vitest";
import { pageSamples } from "./pagePixels";

const rgba = (...pixels: number[][]) => Uint8ClampedArray.from(pixels.flatMap((p) => [...p, 255]));

describe("pageSamples", () => {
  it("gives one grey channel for a page without colour, slight tints of smoothing included", () => {
    expect(pageSamples(rgba([255, 255, 255], [0, 0, 0], [120, 124, 118]))).toEqual({ samples: Uint8Array.from([255, 0, 122]), channels: 1 });
  });

  it("keeps RGB once one pixel is coloured", () => {
    expect(pageSamples(rgba([255, 255, 255], [200, 30, 30]))).toEqual({ samples: Uint8Array.from([255, 255, 255, 200, 30, 30]), channels: 3 });
  });
});
