// Opaque boxes painted over a page picture, each with its tag in white when the tag fits.
import type { PageBox } from "./geometry";

/** The part of a 2D drawing context that painting uses; a canvas's context is one. */
export interface PaintSurface {
  fillStyle: unknown;
  font: string;
  textAlign: string;
  textBaseline: string;
  fillRect(x: number, y: number, w: number, h: number): void;
  fillText(text: string, x: number, y: number): void;
  measureText(text: string): { width: number };
}

/** The tag as printed in a box: "[Person1]" reads "Person1". */
export function boxLabel(tag: string): string {
  return tag.replace(/^\[|\]$/g, "");
}

/** Paints every box black at `scale` pixels per page unit, and its label white when it fits inside. */
export function paintBoxes(surface: PaintSurface, boxes: readonly PageBox[], scale: number): void {
  for (const box of boxes) {
    const x = Math.floor(box.x0 * scale);
    const y = Math.floor(box.y0 * scale);
    const w = Math.ceil(box.x1 * scale) - x;
    const h = Math.ceil(box.y1 * scale) - y;
    surface.fillStyle = "#000000";
    surface.fillRect(x, y, w, h);
    const label = boxLabel(box.tag);
    if (label === "") continue;
    const size = Math.max(1, Math.floor(Math.min(h * 0.6, 40 * scale)));
    surface.font = `bold ${size}px sans-serif`;
    if (surface.measureText(label).width > w - size * 0.4) continue;
    surface.fillStyle = "#ffffff";
    surface.textAlign = "center";
    surface.textBaseline = "middle";
    surface.fillText(label, x + w / 2, y + h / 2);
  }
}
