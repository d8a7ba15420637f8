/** One text item of a page as the PDF library gives it: its string and its text matrix. */
export interface PdfTextItem {
  str: string;
  /** Text matrix [a, b, c, d, x, y]; x and y are the item's origin in the page's user space. */
  transform: number[];
}

interface Line {
  y: number;
  parts: { x: number; str: string }[];
}

// Items whose rounded baselines lie this close share a line (sub- and superscripts, jitter).
const LINE_TOLERANCE = 2;

/** Builds a page's text: items grouped into lines by baseline, lines top first, items left to right. */
export function assembleLines(items: readonly PdfTextItem[]): string {
  const lines: Line[] = [];
  for (const item of items) {
    if (item.str === "") continue;
    const x = item.transform[4];
    const y = Math.round(item.transform[5]);
    let line = lines.find((candidate) => Math.abs(candidate.y - y) <= LINE_TOLERANCE);
    if (!line) {
      line = { y, parts: [] };
      lines.push(line);
    }
    line.parts.push({ x, str: item.str });
  }
  // Array sort is stable, so equal keys keep their order of making.
  return [...lines]
    .sort((a, b) => b.y - a.y)
    .map((line) => [...line.parts].sort((a, b) => a.x - b.x).map((part) => part.str).join(""))
    .join("\n");
}
