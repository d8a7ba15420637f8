import { cleanSpan } from "../text";
import { findAddressLines, findTagTails } from "./addresses";
import { findKnownNames, findPlatformNames } from "./brands";
import { findPhoneNumbers, findWebAddresses } from "./contact";
import { findIdentifiers, findXbrlMembers } from "./identifiers";
import { findHeaderMetadata } from "./metadata";
import { findAmpersandNames, findInstitutions, findQuotedOrganisations, findSignatures } from "./names";
import type { BatteryOptions, FoundEntry } from "./types";

/** One finder of the battery, the class its finds are admitted with, and their source. */
export interface BatteryFinder {
  readonly find: (text: string) => string[];
  readonly cls: string;
  readonly src: string;
}

/** The finders in the order they run; an earlier finder decides the class of a shared find. */
export const BATTERY_FINDERS: readonly BatteryFinder[] = Object.freeze([
  { find: (t: string) => findWebAddresses(t), cls: "ID", src: "rail:url" },
  { find: findPhoneNumbers, cls: "PHONE", src: "rail:phone" },
  { find: findIdentifiers, cls: "ID", src: "rail:id" },
  { find: findXbrlMembers, cls: "ID", src: "rail:xbrl-member" },
  { find: findSignatures, cls: "PERSON", src: "rail:signature" },
  { find: findInstitutions, cls: "COMPANY", src: "rail:institution" },
  { find: findHeaderMetadata, cls: "ID", src: "rail:header-meta" },
  { find: findAmpersandNames, cls: "COMPANY", src: "rail:amp-name" },
  { find: findPlatformNames, cls: "BRAND", src: "rail:platform" },
  { find: findKnownNames, cls: "BRAND", src: "rail:known-name" },
  { find: findQuotedOrganisations, cls: "COMPANY", src: "rail:quoted-org" },
  { find: findAddressLines, cls: "ADDRESS", src: "rail:address-ext" },
]);

/** The tag-tail finder, run last and only on request. */
export const TAG_TAIL_FINDER: BatteryFinder = Object.freeze({
  find: findTagTails,
  cls: "ADDRESS",
  src: "rail:tag-tail",
});

/**
 * Runs the pattern finders over the text and admits every find, cleaned, with its finder's class and
 * source; a span (ignoring case) is taken once, by the first finder that finds it. Never fails.
 */
export function runStructuralBattery(
  text: string | null | undefined,
  options: BatteryOptions = {},
): FoundEntry[] {
  const t = text ?? "";
  const finders = options?.tagTails ? [...BATTERY_FINDERS, TAG_TAIL_FINDER] : BATTERY_FINDERS;
  const taken = new Set<string>();
  const out: FoundEntry[] = [];
  for (const finder of finders) {
    for (const found of finder.find(t)) {
      const span = cleanSpan(found);
      const key = span.toLowerCase();
      if (span.length === 0 || taken.has(key)) continue;
      taken.add(key);
      out.push({ span, cls: finder.cls, src: finder.src });
    }
  }
  return out;
}
