import { cleanSpan } from "../text";
import { SUSPICION_FEATURES } from "./features";

/** A leftover word worth settling. */
export interface SuspicionCandidate {
  /** The cleaned word. */
  span: string;
  score: number;
  /** Names of the features that fired, in feature order. */
  features: string[];
  /** 24 units before the word, the word and 24 after, white space on one line. */
  ctx: string;
}

export interface SuspicionOptions {
  threshold?: number;
  maxCandidates?: number;
}

export const SUSPICION_THRESHOLD = 2;
export const SUSPICION_MAX_CANDIDATES = 60;
const WINDOW = 24;
const WORD = /[A-Za-z0-9][A-Za-z0-9.'’_\/-]*/g;

/**
 * Scores every word of a redacted text against the suspicion features and shortlists those reaching
 * the threshold, one per word ignoring case (its best score; its first place), highest score first.
 */
export function scoreSuspicion(text: string | null | undefined, options: SuspicionOptions = {}): SuspicionCandidate[] {
  const t = text ?? "";
  const threshold = options.threshold ?? SUSPICION_THRESHOLD;
  const maxCandidates = options.maxCandidates ?? SUSPICION_MAX_CANDIDATES;
  const byKey = new Map<string, SuspicionCandidate>();
  for (const m of t.matchAll(WORD)) {
    const word = m[0];
    if (word.length < 3) continue;
    const at = m.index ?? 0;
    const before = t.slice(Math.max(0, at - WINDOW), at);
    let score = 0;
    const features: string[] = [];
    for (const feature of SUSPICION_FEATURES) {
      if (feature.test(word, before)) {
        score += feature.weight;
        features.push(feature.name);
      }
    }
    if (score < threshold) continue;
    const span = cleanSpan(word);
    if (span === "") continue;
    const key = span.toLowerCase();
    const known = byKey.get(key);
    if (known && known.score >= score) continue;
    const after = t.slice(at + word.length, at + word.length + WINDOW);
    // Setting an existing key keeps its first place in the map.
    byKey.set(key, { span, score, features, ctx: (before + word + after).replace(/\s+/g, " ") });
  }
  return [...byKey.values()].sort((a, b) => b.score - a.score).slice(0, Math.max(0, maxCandidates));
}
