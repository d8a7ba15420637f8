// Boxes over annotations and form fields whose text holds a hidden row: the whole rectangle, since
// where inside it the text is drawn is the appearance's business.
import { maskIntervals, type MaskRow } from "../../strip/text";
import { boundsOf, type PageBox, type ToPage } from "./geometry";

/** The fields of one annotation of the library's page annotations that are read here. */
export interface AnnotationLike {
  rect?: number[];
  fieldValue?: unknown;
  contentsObj?: { str?: string };
  titleObj?: { str?: string };
  alternativeText?: string;
  textContent?: string[];
  buttonValue?: unknown;
  options?: Array<{ displayValue?: string; exportValue?: string }>;
}

/** Every text an annotation carries, as one text with a line per source. */
export function annotationText(annotation: AnnotationLike): string {
  const texts: string[] = [];
  const add = (value: unknown) => {
    if (typeof value === "string" && value !== "") texts.push(value);
    else if (Array.isArray(value)) value.forEach(add);
  };
  add(annotation.fieldValue);
  add(annotation.contentsObj?.str);
  add(annotation.titleObj?.str);
  add(annotation.alternativeText);
  add(annotation.textContent);
  add(annotation.buttonValue);
  for (const option of annotation.options ?? []) {
    add(option.displayValue);
    add(option.exportValue);
  }
  return texts.join("\n");
}

export function annotationBoxes(annotations: readonly AnnotationLike[], rows: readonly MaskRow[], toPage: ToPage): PageBox[] {
  const boxes: PageBox[] = [];
  for (const annotation of annotations) {
    const [x0, y0, x1, y1] = annotation.rect ?? [];
    if (x0 === undefined || y0 === undefined || x1 === undefined || y1 === undefined) continue;
    const found = maskIntervals(annotationText(annotation), rows);
    if (found.length === 0) continue;
    boxes.push(boundsOf([toPage(x0, y0), toPage(x1, y1), toPage(x0, y1), toPage(x1, y0)], found[0]!.tag));
  }
  return boxes;
}
