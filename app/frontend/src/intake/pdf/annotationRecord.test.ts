import { describe, expect, it } from "vitest";
import { annotationRecord, type LibraryAnnotation } from "./annotationRecord";

describe("annotationRecord", () => {
  it.each<[string, LibraryAnnotation, object]>([
    ["field with a value", { subtype: "Widget", fieldName: "name", fieldValue: "Ann" }, { field: "name", value: "Ann" }],
    ["list box value stays a list", { subtype: "Widget", fieldName: "l", fieldValue: ["A", "B"] }, { field: "l", value: ["A", "B"] }],
    ["empty field value falls back to contents", { subtype: "Widget", fieldName: "f", fieldValue: "", contentsObj: { str: "tip" } }, { field: "f", value: "tip" }],
    ["empty list falls back to contents", { subtype: "Widget", fieldName: "l", fieldValue: [], contentsObj: { str: "" } }, { field: "l" }],
    ["empty field name is left out", { subtype: "Widget", fieldName: "", fieldValue: "x" }, { value: "x" }],
    ["note text becomes the value", { subtype: "Text", contentsObj: { str: "Call Ann" } }, { value: "Call Ann" }],
    ["nothing to show", { subtype: "Link", contentsObj: { str: "" } }, {}],
    ["non-string value is ignored", { subtype: "Widget", fieldName: "n", fieldValue: 42 as unknown }, { field: "n" }],
  ])("%s", (_name, annotation, extra) => {
    expect(annotationRecord(3, annotation)).toEqual({ page: 3, subtype: annotation.subtype, ...extra });
  });
});
