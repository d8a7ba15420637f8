import { describe, expect, it } from "vitest";
import { annotationBoxes, annotationText, type AnnotationLike } from "./annotationBoxes";

const rows = [{ text: "Leopold Vantongeren", tag: "[Person3]" }];
// A page 792 points high: PDF's y grows upwards, the page's downwards.
const toPage = (x: number, y: number): [number, number] => [x, 792 - y];

describe("annotationBoxes", () => {
  it.each<[string, AnnotationLike]>([
    ["a filled field", { fieldValue: "Leopold Vantongeren" }],
    ["a list box's choices", { fieldValue: ["North", "Leopold Vantongeren"] }],
    ["a note's contents", { contentsObj: { str: "Ring Leopold Vantongeren" } }],
    ["its author", { titleObj: { str: "Leopold Vantongeren" } }],
    ["a free text's drawn lines", { textContent: ["Signed:", "Leopold Vantongeren"] }],
  ])("covers the whole rectangle of %s", (_name, annotation) => {
    expect(annotationBoxes([{ ...annotation, rect: [60, 380, 300, 404] }], rows, toPage)).toEqual([
      { x0: 60, y0: 388, x1: 300, y1: 412, tag: "[Person3]" },
    ]);
  });

  it("leaves annotations without a hidden name, or without a rectangle, alone", () => {
    expect(annotationBoxes([{ rect: [0, 0, 10, 10], contentsObj: { str: "Call the office" } }, { fieldValue: "Leopold Vantongeren" }], rows, toPage)).toEqual([]);
  });

  it("reads every text an annotation carries", () => {
    expect(annotationText({ fieldValue: "a", contentsObj: { str: "b" }, options: [{ displayValue: "c", exportValue: "d" }] })).toBe("a\nb\nc\nd");
  });
});
