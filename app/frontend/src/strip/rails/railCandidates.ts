import { cleanSpan } from "../text";
import type { FoundEntry } from "../sweeps";
import { findCapitalisedRuns } from "./capitalisedRuns";
import { findDefinedTerms } from "./definedTerms";
import { findMarkedNames } from "./markedNames";
import { findStreetAddresses } from "./streetAddresses";

/** A name the model is asked to classify, with its weight. */
export interface RailCandidate {
  span: string;
  count: number;
}

export interface RailGathering {
  /** Street addresses and marked names, admitted without the model. */
  auto: FoundEntry[];
  /** Everything else worth a classification call, heaviest first. */
  candidates: RailCandidate[];
}

const DEFINED_TERM_WEIGHT = 5;

/** Admits addresses and marked names at once, and weighs capitalised runs and defined terms as candidates. */
export function gatherRailCandidates(text: string | null | undefined): RailGathering {
  const t = text ?? "";
  const auto: FoundEntry[] = [];
  const taken = new Set<string>();
  const admit = (found: string[], cls: string, src: string) => {
    for (const raw of found) {
      const span = cleanSpan(raw);
      const key = span.toLowerCase();
      if (span === "" || taken.has(key)) continue;
      taken.add(key);
      auto.push({ span, cls, src });
    }
  };
  admit(findStreetAddresses(t), "ADDRESS", "rail:address");
  admit(findMarkedNames(t), "BRAND", "rail:mark");

  const byKey = new Map<string, RailCandidate>();
  const weigh = (raw: string, weight: number) => {
    const span = cleanSpan(raw);
    if (span.length < 3) return;
    const key = span.toLowerCase();
    if (taken.has(key)) return;
    const known = byKey.get(key);
    if (known) known.count += weight;
    else byKey.set(key, { span, count: weight });
  };
  for (const [run, count] of findCapitalisedRuns(t)) weigh(run, count);
  for (const term of findDefinedTerms(t)) weigh(term, DEFINED_TERM_WEIGHT);

  // Array.prototype.sort is stable: equal weights keep their order of insertion.
  const candidates = [...byKey.values()].sort((a, b) => b.count - a.count);
  return { auto, candidates };
}
