import { escapePattern } from "./normalise";
import type { MaybeText } from "./types";

/** The unnumbered tags of the fixed pattern rules. */
export const RULE_TAGS: readonly string[] = Object.freeze(["[email]", "[nric]", "[card]", "[phone]", "[number]"]);

/** A whole string that is an entity tag ("[Person1]", "[PERSON-1]"). */
export const ENTITY_TAG_PATTERN = /^\[[A-Za-z]+-?\d+\]$/;
/** A worker tag or rule tag anywhere in a span (case-insensitive). */
export const TAG_LIKE_PATTERN =
  /\[(?:Person|Company|Brand|Address|Email|Phone|Id)\d+\]|\[(?:email|nric|card|phone|number)\]/i;
/** A whole span that is a tag's label and number without brackets ("Person1"). */
export const TAG_LIKE_WHOLE_PATTERN = /^(?:Person|Company|Brand|Address|Email|Phone|Id)\d+$/i;
/** Splits a redacted text into pieces, keeping the tags as pieces of their own. */
export const TAG_SPLIT_PATTERN = /(\[[A-Za-z]+-?\d+\]|\[(?:email|nric|card|phone|number)\])/g;
/** A piece of the split that is a rule tag. */
export const RULE_TAG_PATTERN = /^\[(?:email|nric|card|phone|number)\]$/;
/** Group 1 is the label of an entity tag. */
export const TAG_LABEL_PATTERN = /^\[([A-Za-z]+)-?\d+\]$/;

/** True when the whole string is an entity tag. */
export function isEntityTag(text: MaybeText): boolean {
  return ENTITY_TAG_PATTERN.test(text ?? "");
}

/** True when the whole string is one of the rule tags. */
export function isRuleTag(text: MaybeText): boolean {
  return RULE_TAG_PATTERN.test(text ?? "");
}

/** The label of an entity tag ("Person" of "[Person1]"), or null when it is none. */
export function tagLabel(tag: MaybeText): string | null {
  const m = TAG_LABEL_PATTERN.exec(tag ?? "");
  return m ? m[1] : null;
}

/** Splits a redacted text into text pieces and tag pieces, in order (empty pieces included). */
export function splitTags(text: MaybeText): string[] {
  return (text ?? "").split(TAG_SPLIT_PATTERN);
}

/** True when a span holds a tag, or is a tag's label and number: such spans are never collected. */
export function isTagLike(span: MaybeText): boolean {
  const s = span ?? "";
  return TAG_LIKE_PATTERN.test(s) || TAG_LIKE_WHOLE_PATTERN.test(s);
}

/** The display form of a tag: "[Person1]" → "Person 1", "[email]" → "email". */
export function displayTag(tag: MaybeText): string {
  const bare = (tag ?? "").replace(/^\[|\]$/g, "");
  return bare.replace(/^([A-Za-z]+)-?(\d+)$/, "$1 $2");
}

const COLLAPSE_ROUNDS = 8;

/**
 * Collapses runs of one entity tag repeated with single spaces into one tag. With `tags`, only those
 * entity tags are collapsed; a list holding no entity tag leaves the text as it is.
 */
export function collapseRepeatedTags(text: MaybeText, tags?: readonly string[] | null): string {
  let out = text ?? "";
  let group: string;
  if (tags == null) {
    group = "(\\[[A-Za-z]+-?\\d+\\])";
  } else {
    const kept = [...new Set(tags)].filter((t) => typeof t === "string" && ENTITY_TAG_PATTERN.test(t));
    if (kept.length === 0) return out;
    group = "(" + kept.map(escapePattern).join("|") + ")";
  }
  const pattern = new RegExp(group + " \\1(?!\\w)", "g");
  for (let i = 0; i < COLLAPSE_ROUNDS; i++) {
    const next = out.replace(pattern, "$1");
    if (next === out) break;
    out = next;
  }
  return out;
}
