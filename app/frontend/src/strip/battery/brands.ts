import { Finds, type FinderPattern } from "./collect";
import { PLATFORM_NAMES } from "./wordLists";

const PLATFORMS: ReadonlyArray<readonly [string, RegExp]> = PLATFORM_NAMES.map(
  (name) => [name, new RegExp(`(?<![A-Za-z0-9])${name}(?![A-Za-z0-9])`)] as const,
);

const KNOWN_NAMES: readonly FinderPattern[] = [
  { pattern: /Wi-Fi(?:\s+\d[A-Za-z]?)?/g, needs: "Wi-Fi" },
  { pattern: /Bluetooth(?:\s+(?:Low\s+Energy|\d(?:\.\d)?))?/g, needs: "Bluetooth" },
  { pattern: /\bUWB\b/g, needs: "UWB" },
  { pattern: /\bZigbee\b/g, needs: "Zigbee" },
  { pattern: /\bLoRa\b/g, needs: "LoRa" },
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
