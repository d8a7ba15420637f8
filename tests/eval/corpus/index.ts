// The evaluation set: a tuning split to adjust the finders on and a held-out split that decides.
import { makeCast } from "./cast";
import type { GoldSpan } from "./render";
import { VARIED_PEOPLE, type PersonSeed } from "./pools";
import { HELD_OUT_ONLY, TEMPLATES, VARIED_TUNING_ONLY, type Template } from "./templates";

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

function build(split: Split, templates: readonly Template[], half: 0 | 1, seeds: readonly number[], people?: readonly PersonSeed[]): EvalDocument[] {
  const out: EvalDocument[] = [];
  for (const seed of seeds) {
    for (const t of templates) {
      const r = t.write(makeCast(half, seed * 31 + out.length, people));
      out.push({ id: `${split}/${t.name}-${seed}`, split, template: t.name, clean: t.clean === true, text: r.text, gold: r.gold });
    }
  }
  return out;
}

export function evalDocuments(split: Split): EvalDocument[] {
  if (split === "heldout") return build("heldout", [...TEMPLATES, ...HELD_OUT_ONLY], 1, [3, 4]);
  return [...build("tuning", TEMPLATES, 0, [1, 2]), ...build("tuning", VARIED_TUNING_ONLY, 0, [5, 6], VARIED_PEOPLE)];
}

export { CATEGORIES, type GoldCategory, type GoldSpan } from "./render";
