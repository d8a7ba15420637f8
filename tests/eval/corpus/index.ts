// The evaluation set: a tuning split to adjust the finders on and a held-out split that decides.
import { makeCast } from "./cast";
import type { GoldSpan } from "./render";
import { HELD_OUT_ONLY, TEMPLATES, type Template } from "./templates";

export type Split = "tuning" | "heldout";

export interface EvalDocument {
  id: string;
  split: Split;
  template: string;
  /** True when the document holds no identifying data. */
  clean: boolean;
  text: string;
  gold: GoldSpan[];
}

function build(split: Split, templates: readonly Template[], half: 0 | 1, seeds: readonly number[]): EvalDocument[] {
  const out: EvalDocument[] = [];
  for (const seed of seeds) {
    for (const t of templates) {
      const r = t.write(makeCast(half, seed * 31 + out.length));
      out.push({ id: `${split}/${t.name}-${seed}`, split, template: t.name, clean: t.clean === true, text: r.text, gold: r.gold });
    }
  }
  return out;
}

export function evalDocuments(split: Split): EvalDocument[] {
  return split === "tuning" ? build("tuning", TEMPLATES, 0, [1, 2]) : build("heldout", [...TEMPLATES, ...HELD_OUT_ONLY], 1, [3, 4]);
}

export { CATEGORIES, type GoldCategory, type GoldSpan } from "./render";
