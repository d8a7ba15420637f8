// Documents are written as tagged templates: every interpolated slot knows its category, so the
// gold spans come from the writing itself and cannot drift from the text.

export const CATEGORIES = [
  "person",
  "company",
  "address",
  "postcode",
  "email",
  "phone",
  "iban",
  "card",
  "ssn",
  "ni",
  "vat",
  "passport",
  "licence",
  "dob",
  "reference",
] as const;

export type GoldCategory = (typeof CATEGORIES)[number];

/** `ok`: a span a tool may hide or leave (a town, a country) — neither a hit nor a false alarm. */
export type SlotCategory = GoldCategory | "ok";

export interface Slot {
  readonly slot: true;
  text: string;
  cat: SlotCategory;
}

export interface GoldSpan {
  start: number;
  end: number;
  cat: SlotCategory;
  text: string;
}

export interface Rendered {
  text: string;
  gold: GoldSpan[];
}

export const slot = (cat: SlotCategory, text: string): Slot => ({ slot: true, text, cat });

type Piece = string | Slot | Rendered | ReadonlyArray<string | Slot | Rendered>;

function isSlot(v: unknown): v is Slot {
  return typeof v === "object" && v !== null && (v as Slot).slot === true;
}

function isRendered(v: unknown): v is Rendered {
  return typeof v === "object" && v !== null && Array.isArray((v as Rendered).gold);
}

/** The tag: literal text as written, slots recorded as gold spans, nested documents merged. */
export function doc(strings: TemplateStringsArray, ...values: Piece[]): Rendered {
  let text = "";
  const gold: GoldSpan[] = [];
  const add = (v: Piece): void => {
    if (Array.isArray(v)) {
      for (const item of v) add(item);
    } else if (isSlot(v)) {
      gold.push({ start: text.length, end: text.length + v.text.length, cat: v.cat, text: v.text });
      text += v.text;
    } else if (isRendered(v)) {
      for (const g of v.gold) gold.push({ ...g, start: g.start + text.length, end: g.end + text.length });
      text += v.text;
    } else {
      text += v as string;
    }
  };
  strings.forEach((s, i) => {
    text += s;
    if (i < values.length) add(values[i]);
  });
  return { text, gold };
}

/** Joins rendered pieces with a separator. */
export function join(parts: readonly Rendered[], sep: string): Rendered {
  let out: Rendered = { text: "", gold: [] };
  parts.forEach((p, i) => {
    out = i === 0 ? doc`${p}` : doc`${out}${sep}${p}`;
  });
  return out;
}
