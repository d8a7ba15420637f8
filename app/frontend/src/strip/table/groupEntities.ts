import type { EntityRecord } from "./types";

/** Title of the group that holds rows of no known category. */
export const UNCATEGORISED_GROUP = "Uncategorised — surfaced so nothing hides";

/** Review's named groups, in display order, with the categories each holds. */
export const ENTITY_GROUPS: ReadonlyArray<{ readonly name: string; readonly cats: readonly string[] }> = [
  { name: "Protected terms", cats: ["protected"] },
  { name: "People", cats: ["person"] },
  { name: "Organizations", cats: ["org"] },
  { name: "Locations", cats: ["loc"] },
  { name: "IDs & contact", cats: ["id", "contact"] },
  { name: "Possible over-matches", cats: ["term"] },
];

// A Map, so names such as "constructor" never resolve through a prototype.
const GROUP_OF_CATEGORY = new Map<string, string>(
  ENTITY_GROUPS.flatMap((group) => group.cats.map((cat) => [cat, group.name] as const)),
);

/** Rows grouped for review. */
export interface EntityGroups {
  /** Groups that hold rows: the named ones in order, then the uncategorised one; rows in input order. */
  groups: Array<[string, EntityRecord[]]>;
  /** Each unrecognised category once, in order of first appearance; "(none)" for a missing one. */
  unknownCats: string[];
}

/** Sorts rows into review's category groups and reports the category values no group knows. */
export function groupEntities(rows: readonly EntityRecord[]): EntityGroups {
  const byGroup = new Map<string, EntityRecord[]>();
  const unknownCats: string[] = [];
  for (const row of rows) {
    const cat: unknown = row.cat;
    const known = typeof cat === "string" ? GROUP_OF_CATEGORY.get(cat) : undefined;
    const name = known ?? UNCATEGORISED_GROUP;
    if (known === undefined) {
      const label = cat === undefined || cat === null || cat === "" ? "(none)" : String(cat);
      if (!unknownCats.includes(label)) unknownCats.push(label);
    }
    const list = byGroup.get(name);
    if (list) list.push(row);
    else byGroup.set(name, [row]);
  }
  const order = [...ENTITY_GROUPS.map((group) => group.name), UNCATEGORISED_GROUP];
  const groups = order.flatMap((name): Array<[string, EntityRecord[]]> => {
    const list = byGroup.get(name);
    return list ? [[name, list]] : [];
  });
  return { groups, unknownCats };
}
