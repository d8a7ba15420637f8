import { describe, expect, it } from "vitest";
import { boxLabel, paintBoxes, type PaintSurface } from "./paintBoxes";

function recorder(charWidth: number) {
  const calls: string[] = [];
  const surface: PaintSurface = {
    fillStyle: "",
    font: "",
    textAlign: "",
    textBaseline: "",
    fillRect: (x, y, w, h) => calls.push(`rect ${surface.fillStyle as string} ${x} ${y} ${w} ${h}`),
    fillText: (t, x, y) => calls.push(`text ${surface.fillStyle as string} ${t} ${x} ${y}`),
    measureText: (t) => ({ width: t.length * charWidth }),
  };
  return { surface, calls };
}

describe("paintBoxes", () => {
  it("paints each box black at the scale, covering its fractions, with its tag in white when it fits", () => {
    const { surface, calls } = recorder(5);
    paintBoxes(surface, [{ x0: 10.2, y0: 20.5, x1: 60.1, y1: 30.2, tag: "[Person1]" }], 2);
    expect(calls).toEqual(["rect #000000 20 41 101 20", "text #ffffff Person1 70.5 51"]);
  });

  it("leaves the tag out of a box too narrow for it", () => {
    const { surface, calls } = recorder(12);
    paintBoxes(surface, [{ x0: 0, y0: 0, x1: 20, y1: 10, tag: "[Company12]" }], 1);
    expect(calls).toEqual(["rect #000000 0 0 20 10"]);
  });

  it.each([
    ["[Person1]", "Person1"],
    ["[email]", "email"],
    ["", ""],
  ])("labels %j as %j", (tag, label) => expect(boxLabel(tag)).toBe(label));
});
