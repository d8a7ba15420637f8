/**
 * Writes each mark's look (category and state words) straight onto the drawn elements, by the id in
 * `attr`. A decision then touches only the elements of the rows it changed, however long the
 * document: the text itself is never redrawn for it.
 */
export class PaneMarks {
  private index: Map<string, Element[]> | null = null;
  private applied = new Map<string, string>();

  constructor(private readonly attr: string) {}

  /** New elements were drawn or old ones replaced: the next apply re-reads them. */
  invalidate(): void {
    this.index = null;
  }

  apply(container: ParentNode | null, codes: ReadonlyMap<string, string>): void {
    if (!container) return;
    if (this.index === null) {
      this.index = new Map();
      for (const el of Array.from(container.querySelectorAll(`[${this.attr}]`))) {
        const id = el.getAttribute(this.attr) ?? "";
        const list = this.index.get(id);
        if (list) list.push(el);
        else this.index.set(id, [el]);
      }
      // A fresh index may hold reused or new elements: check each against its code.
      for (const [id, els] of this.index) {
        const code = codes.get(id) ?? "none";
        for (const el of els) if (el.getAttribute("data-s") !== code) el.setAttribute("data-s", code);
        this.applied.set(id, code);
      }
      return;
    }
    for (const [id, els] of this.index) {
      const code = codes.get(id) ?? "none";
      if (this.applied.get(id) === code) continue;
      for (const el of els) el.setAttribute("data-s", code);
      this.applied.set(id, code);
    }
  }
}
