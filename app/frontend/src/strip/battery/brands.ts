import { Finds, type FinderPattern } from "./collect";
import { PLATFORM_NAMES } from "./wordLists";

const PLATFORMS: ReadonlyArray<readonly [string, RegExp]> = PLATFORM_NAMES.map(
  (name) => [name, new RegExp(`(?<![A-Za-z0-9])${name}(?![A-Za-z0-9])`)] as const,
);

// Technology standards (Wi-Fi, Bluetooth, UWB, Zigbee, LoRa) are generic words of the trade, not the
// brand of anyone a document is about: hiding them marks every product manual as identifying.
const KNOWN_NAMES: readonly FinderPattern[] = [
  { pattern: /\bApple\b/g, needs: "Apple" },
  { pattern: /\bGoogle\b/g, needs: "Google" },
  { pattern: /\bMicrosoft\b/g, needs: "Microsoft" },
  { pattern: /\bAmazon\b/g, needs: "Amazon" },
  { pattern: /\bNvidia\b/g, needs: "Nvidia" },
  { pattern: /\bIntel\b/g, needs: "Intel" },
  { pattern: /\bSamsung\b/g, needs: "Samsung" },
  { pattern: /\bOracle\b/g, needs: "Oracle" },
  { pattern: /\bIBM\b/g, needs: "IBM" },
];

/** Platform names standing as words of their own (case-sensitive). */
export function findPlatformNames(text: string): string[] {
  const finds = new Finds();
  for (const [name, pattern] of PLATFORMS) if (pattern.test(text)) finds.add(name);
  return finds.list;
}

/** Technology and company brand names that are always identifying. */
export function findKnownNames(text: string): string[] {
  const finds = new Finds();
  finds.addMatches(text, KNOWN_NAMES, true);
  return finds.list;
}
