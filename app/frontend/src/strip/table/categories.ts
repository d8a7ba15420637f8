import type { Category, ChosenCategory, EntityClass } from "./types";

/** Category of a worker row by its class; any class not listed is `term`. */
export const CLASS_CATEGORY: ReadonlyMap<string, Category> = new Map<string, Category>([
  ["PERSON", "person"],
  ["COMPANY", "org"],
  ["BRAND", "org"],
  ["ADDRESS", "loc"],
  ["PHONE", "contact"],
  ["EMAIL", "contact"],
  ["ID", "id"],
]);

/** Class that follows a category the user chose in review. */
export const CATEGORY_CLASS: Readonly<Record<ChosenCategory, EntityClass>> = {
  person: "PERSON",
  org: "COMPANY",
  loc: "ADDRESS",
  id: "ID",
  contact: "PHONE",
};

/** Tag label of rows added by hand, by category. */
export const HAND_TAG_LABELS: Readonly<Record<ChosenCategory, string>> = {
  person: "Person",
  org: "Company",
  loc: "Address",
  id: "Id",
  contact: "Phone",
};

/** Category of a worker class. */
export function categoryOfClass(cls: string): Category {
  return CLASS_CATEGORY.get(cls) ?? "term";
}

/** True for the categories a user may choose by hand. */
export function isChosenCategory(value: unknown): value is ChosenCategory {
  return typeof value === "string" && Object.hasOwn(CATEGORY_CLASS, value);
}
