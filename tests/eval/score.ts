// Scoring of one tool's masked stretches against the gold spans of the evaluation documents.
import { CATEGORIES, type EvalDocument, type GoldCategory } from "./corpus";

/** A stretch a tool hides, with the tool's own name for what it is. */
export interface Masked {
  start: number;
  end: number;
  label: string;
}

export interface Tally {
  gold: number;
  hit: number;
  /** Gold spans every letter and digit of which is hidden. */
  full: number;
  /** Masked stretches that overlap a gold span of this category. */
  truePos: number;
  /** Masked stretches that overlap nothing identifying, by the tool's label mapped to a category. */
  falsePos: number;
}

export interface Score {
  byCat: Map<string, Tally>;
  cleanFalsePos: number;
  /** Documents holding a person's name. */
  docsWithPersons: number;
  /** Documents that leave a word of some person's name wholly readable. */
  docsNameReadable: number;
  falsePosExamples: string[];
  missExamples: string[];
}

/** Share of a gold span's letters and digits that must be hidden for it to count as found. */
const HIT_SHARE = 2 / 3;
const isWordChar = (ch: string) => /[\p{L}\p{N}]/u.test(ch);

export function emptyScore(): Score {
  const byCat = new Map<string, Tally>();
  for (const c of CATEGORIES) byCat.set(c, { gold: 0, hit: 0, full: 0, truePos: 0, falsePos: 0 });
  return { byCat, cleanFalsePos: 0, docsWithPersons: 0, docsNameReadable: 0, falsePosExamples: [], missExamples: [] };
}

function tally(score: Score, cat: string): Tally {
  let t = score.byCat.get(cat);
  if (!t) {
    t = { gold: 0, hit: 0, full: 0, truePos: 0, falsePos: 0 };
    score.byCat.set(cat, t);
  }
  return t;
}

/** Adds one document's result to the score. `category` maps a tool label to a gold category. */
export function scoreDocument(score: Score, d: EvalDocument, masked: readonly Masked[], category: (label: string) => string): void {
  const n = d.text.length;
  const hidden = new Uint8Array(n);
  const labelAt: string[] = new Array(n);
  for (const m of masked) {
    for (let i = Math.max(0, m.start); i < Math.min(n, m.end); i++) {
      hidden[i] = 1;
      labelAt[i] ??= m.label;
    }
  }
  // Which gold span covers each character (identifying ones win over the optional ones).
  const goldAt: (GoldCategory | "ok" | undefined)[] = new Array(n);
  for (const g of d.gold) {
    for (let i = g.start; i < g.end; i++) if (goldAt[i] === undefined || goldAt[i] === "ok") goldAt[i] = g.cat;
  }

  let persons = false;
  let readable = false;
  for (const g of d.gold) {
    if (g.cat === "ok") continue;
    const t = tally(score, g.cat);
    t.gold += 1;
    let chars = 0;
    let covered = 0;
    for (let i = g.start; i < g.end; i++) {
      if (!isWordChar(d.text[i])) continue;
      chars += 1;
      covered += hidden[i];
    }
    if (chars > 0 && covered / chars >= HIT_SHARE) t.hit += 1;
    if (chars > 0 && covered === chars) t.full += 1;
    else if (score.missExamples.length < 400) score.missExamples.push(`${g.cat}: ${g.text}${covered > 0 ? " (partly)" : ""}  (${d.id})`);
    if (g.cat === "person") {
      persons = true;
      readable ||= wordLeftReadable(d.text, hidden, g.start, g.end);
    }
  }
  if (persons) score.docsWithPersons += 1;
  if (readable) score.docsNameReadable += 1;

  // Each maximal hidden stretch is one masking decision.
  let i = 0;
  while (i < n) {
    if (!hidden[i]) {
      i += 1;
      continue;
    }
    let j = i;
    let goldCat: string | undefined;
    let touchesOk = false;
    let label = labelAt[i];
    while (j < n && hidden[j]) {
      const g = goldAt[j];
      if (g && g !== "ok" && isWordChar(d.text[j])) goldCat ??= g;
      if (g === "ok") touchesOk = true;
      j += 1;
    }
    const stretch = d.text.slice(i, j);
    if (goldCat) tally(score, goldCat).truePos += 1;
    else if (!touchesOk && /[\p{L}\p{N}]/u.test(stretch)) {
      tally(score, category(label)).falsePos += 1;
      if (d.clean) score.cleanFalsePos += 1;
      if (score.falsePosExamples.length < 400) score.falsePosExamples.push(`${label}: ${stretch.replace(/\s+/g, " ")}  (${d.id})`);
    }
    label = "";
    i = j;
  }
}

/** A word of two or more letters inside the span with not one of its characters hidden. */
function wordLeftReadable(text: string, hidden: Uint8Array, start: number, end: number): boolean {
  let i = start;
  while (i < end) {
    if (!isWordChar(text[i])) {
      i += 1;
      continue;
    }
    let j = i;
    let any = 0;
    while (j < end && isWordChar(text[j])) any |= hidden[j++];
    if (j - i >= 2 && any === 0) return true;
    i = j;
  }
  return false;
}

const pct = (a: number, b: number) => (b === 0 ? "   —  " : `${((100 * a) / b).toFixed(1).padStart(5)}%`);

/** One table per tool: recall and precision per category, then overall. */
export function formatScore(name: string, score: Score): string {
  const lines = [
    `${name}`,
    `  ${"category".padEnd(11)} ${"gold".padStart(5)} ${"found".padStart(6)} ${"recall".padStart(7)} ${"hidden".padStart(7)} ${"recall".padStart(7)} ${"precision".padStart(10)}`,
    `  ${"".padEnd(11)} ${"".padStart(5)} ${"≥ 2/3".padStart(6)} ${"".padStart(7)} ${"wholly".padStart(7)} ${"wholly".padStart(7)}`,
  ];
  let gold = 0;
  let hit = 0;
  let full = 0;
  let tp = 0;
  let fp = 0;
  for (const [cat, t] of score.byCat) {
    gold += t.gold;
    hit += t.hit;
    full += t.full;
    tp += t.truePos;
    fp += t.falsePos;
    if (t.gold === 0 && t.falsePos === 0) continue;
    lines.push(
      `  ${cat.padEnd(11)} ${String(t.gold).padStart(5)} ${String(t.hit).padStart(6)} ${pct(t.hit, t.gold).padStart(7)} ${String(t.full).padStart(7)} ${pct(t.full, t.gold).padStart(7)} ${pct(t.truePos, t.truePos + t.falsePos).padStart(10)}`,
    );
  }
  lines.push(`  ${"OVERALL".padEnd(11)} ${String(gold).padStart(5)} ${String(hit).padStart(6)} ${pct(hit, gold).padStart(7)} ${String(full).padStart(7)} ${pct(full, gold).padStart(7)} ${pct(tp, tp + fp).padStart(10)}`);
  lines.push(`  false positives in documents without identifying data: ${score.cleanFalsePos}`);
  lines.push(
    `  documents leaving a word of a person's name readable: ${score.docsNameReadable} of ${score.docsWithPersons} (${pct(score.docsNameReadable, score.docsWithPersons).trim()})`,
  );
  return lines.join("\n");
}
