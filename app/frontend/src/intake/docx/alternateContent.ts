// Word and LibreOffice store some content twice inside mc:AlternateContent: a modern form in one or
// more mc:Choice branches and an older one in mc:Fallback (a text box as DrawingML and again as VML).
// Exactly one branch is read, or the same words would appear twice.

/**
 * Namespace prefixes whose content the walker reads like any other: their text sits in the same
 * paragraphs, runs and text elements. A choice that requires anything else is passed over.
 */
const UNDERSTOOD = new Set([
  "w", "r", "wp", "a", "pic", "v", "o", "w10", "m", "mc",
  "wps", "wpg", "wpc", "wpi", "wp14", "a14",
  "w14", "w15", "w16", "w16se", "w16cid", "w16cex", "w16sdtdh", "w16du",
]);

/** Whether a choice's `Requires` attribute (prefixes separated by white space) names only what we read. */
export function choiceUnderstood(requires: string | undefined): boolean {
  const prefixes = (requires ?? "").split(/\s+/).filter((prefix) => prefix !== "");
  return prefixes.length > 0 && prefixes.every((prefix) => UNDERSTOOD.has(prefix));
}
