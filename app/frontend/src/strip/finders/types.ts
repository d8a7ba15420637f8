/** A model-free find: where it stands in the text, what it is, and how sure the rule is. */
export interface Find {
  start: number;
  end: number;
  cls: "PERSON" | "COMPANY" | "ADDRESS" | "PHONE" | "ID" | "EMAIL";
  /** The finder's name: the entry's source is "find:" + kind, or "find:unsure-" + kind for a guess. */
  kind: string;
  unsure?: boolean;
}
