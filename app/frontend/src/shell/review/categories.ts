import type { ChosenCategory } from "../../strip/table";

/** How review draws one category: chip label, legend word, strong and wash colours. */
export interface CategoryLook {
  chip: string | null;
  legend: string | null;
  strong: string;
  wash: string;
}

export const CATEGORY_LOOKS: Readonly<Record<string, CategoryLook>> = {
  person: { chip: "Person", legend: "person", strong: "#3D6FA5", wash: "#C9DEF3" },
  org: { chip: "Company", legend: "company", strong: "#6C5DA8", wash: "#DCD3F2" },
  loc: { chip: "Place", legend: "place", strong: "#2F7D6D", wash: "#C4E6DC" },
  id: { chip: "ID / number", legend: "ID·phone", strong: "#536270", wash: "#D5DDE4" },
  contact: { chip: "Phone / email", legend: null, strong: "#A34E7E", wash: "#F1D3E3" },
  term: { chip: null, legend: null, strong: "#6E6A61", wash: "#E7E3DB" },
  protected: { chip: null, legend: "protected", strong: "#4A7320", wash: "#DEEDBE" },
};

/** Amber of everything that needs a look: unsure outlines, the dot of an unknown category. */
export const AMBER = "#8C6109";
export const SELECTED_RED = "#C0332B";
export const IGNORED_RED = "#8F1F1B";
export const GHOST_GREY = "#9B968E";

/** The categories a user may pick, in the order the chips are offered. */
export const CHIP_ORDER: readonly ChosenCategory[] = ["person", "org", "loc", "id", "contact"];

/** True for a category the table knows. A Map-free own-key test, so "constructor" is not one. */
export function isKnownCategory(cat: unknown): cat is string {
  return typeof cat === "string" && Object.hasOwn(CATEGORY_LOOKS, cat);
}

/** The look used in the document panes: an unknown category is drawn like `term`. */
export function paneLook(cat: unknown): CategoryLook {
  return isKnownCategory(cat) ? CATEGORY_LOOKS[cat] : CATEGORY_LOOKS.term;
}

/** The colour of a row's dot in the rail: amber for a category the table does not know. */
export function dotColour(cat: unknown): string {
  return isKnownCategory(cat) ? CATEGORY_LOOKS[cat].strong : AMBER;
}

/** The category of a piece as the panes' stylesheet names it (unknown ones as `term`). */
export function paneCategory(cat: unknown): string {
  return isKnownCategory(cat) ? cat : "term";
}

/** A category as a category-change toast names it: "company" for org, else the value itself. */
export function categoryWord(cat: ChosenCategory): string {
  return cat === "org" ? "company" : cat;
}
