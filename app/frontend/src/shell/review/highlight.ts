import { spanSearchFor } from "../../strip/text";

/** Kinds of piece in the highlighted original. */
export const PLAIN = 0;
export const HIGHLIGHT = 1;
export const GHOST = 2;

/** One piece of the original: [s, e) of the text; `ref` is the row index (highlight) or entry index (ghost). */
export interface Piece {
  s: number;
  e: number;
  kind: typeof PLAIN | typeof HIGHLIGHT | typeof GHOST;
  ref: number;
}

/** Indexes of the texts, longest first; equal lengths keep their order. */
function longestFirst(texts: readonly string[]): number[] {
  return texts.map((_, i) => i).sort((a, b) => texts[b].length - texts[a].length || a - b);
}

// Budget of one search automaton's transition table (entries); needles beyond it go in further passes.
const TABLE_BUDGET = 1 << 21;

/**
 * Every start of every needle in the text, overlapping ones included, ascending per needle. The
 * needles are searched together with one automaton (Aho–Corasick) over the code units they use, so
 * the text is read once per batch rather than once per needle. A needle too long for the budget on
 * its own is found by plain searching.
 */
export function needleStarts(text: string, needles: readonly string[], budget = TABLE_BUDGET): Map<string, number[]> {
  const found = new Map<string, number[]>();
  const distinct = [...new Set(needles)].filter((n) => n.length > 0);
  let batch: string[] = [];
  let units = new Set<number>();
  let size = 1;
  const flush = () => {
    if (batch.length > 0) searchBatch(text, batch, units, found);
    batch = [];
    units = new Set();
    size = 1;
  };
  for (const needle of distinct) {
    const more = new Set(units);
    for (let i = 0; i < needle.length; i++) more.add(needle.charCodeAt(i));
    if ((size + needle.length) * (more.size + 1) <= budget) {
      batch.push(needle);
      units = more;
      size += needle.length;
      continue;
    }
    flush();
    const alone = new Set<number>();
    for (let i = 0; i < needle.length; i++) alone.add(needle.charCodeAt(i));
    if ((1 + needle.length) * (alone.size + 1) <= budget) {
      batch = [needle];
      units = alone;
      size = 1 + needle.length;
      continue;
    }
    const starts: number[] = [];
    for (let at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) starts.push(at);
    found.set(needle, starts);
  }
  flush();
  return found;
}

function searchBatch(text: string, needles: readonly string[], units: ReadonlySet<number>, found: Map<string, number[]>): void {
  // Column 0 stands for every code unit no needle uses: it always leads back to the root.
  const column = new Int32Array(0x10000);
  let width = 1;
  for (const unit of units) column[unit] = width++;
  let nodes = 1;
  for (const needle of needles) nodes += needle.length;
  const next = new Int32Array(nodes * width);
  const out = new Int32Array(nodes); // needle index + 1 ending at the node, or 0
  let count = 1;
  needles.forEach((needle, k) => {
    let node = 0;
    for (let i = 0; i < needle.length; i++) {
      const at = node * width + column[needle.charCodeAt(i)];
      if (next[at] === 0) next[at] = count++;
      node = next[at];
    }
    out[node] = k + 1;
  });
  // Breadth first: failure links, then every missing move filled in from the failure node's.
  const fail = new Int32Array(count);
  const dict = new Int32Array(count); // nearest proper suffix node that ends a needle, or 0
  const queue = new Int32Array(count);
  let head = 0;
  let tail = 0;
  for (let c = 0; c < width; c++) {
    const child = next[c];
    if (child !== 0) queue[tail++] = child;
  }
  while (head < tail) {
    const node = queue[head++];
    const f = fail[node];
    dict[node] = out[f] !== 0 ? f : dict[f];
    for (let c = 0; c < width; c++) {
      const at = node * width + c;
      const child = next[at];
      const viaFail = next[f * width + c];
      if (child !== 0) {
        fail[child] = viaFail;
        queue[tail++] = child;
      } else {
        next[at] = viaFail;
      }
    }
  }
  const starts: number[][] = needles.map(() => []);
  const lengths = needles.map((needle) => needle.length);
  let state = 0;
  for (let i = 0; i < text.length; i++) {
    state = next[state * width + column[text.charCodeAt(i)]];
    for (let node = out[state] !== 0 ? state : dict[state]; node !== 0; node = dict[node]) {
      const k = out[node] - 1;
      starts[k].push(i + 1 - lengths[k]);
    }
  }
  needles.forEach((needle, k) => found.set(needle, starts[k]));
}

/**
 * Cuts the text into plain, highlight and ghost pieces. Row texts, longest first, claim every exact,
 * case-sensitive occurrence that lies wholly in text no longer row has claimed; model-cleared texts
 * then claim what is left the same way. A claimed piece is never split again.
 */
export function splitHighlights(text: string, rowTexts: readonly string[], clearedTexts: readonly string[]): Piece[] {
  const claimed = new Uint8Array(text.length);
  const taken: Piece[] = [];
  const starts = needleStarts(text, [...rowTexts, ...clearedTexts]);
  const claim = (needles: readonly string[], kind: typeof HIGHLIGHT | typeof GHOST): void => {
    for (const ref of longestFirst(needles)) {
      const needle = needles[ref];
      if (needle.length === 0) continue;
      // Left to right, each occurrence wholly in unclaimed text is taken, and the search goes on after it.
      let from = 0;
      for (const at of starts.get(needle) ?? []) {
        if (at < from) continue;
        const end = at + needle.length;
        let free = true;
        for (let i = at; i < end; i++) {
          if (claimed[i]) {
            free = false;
            break;
          }
        }
        if (!free) continue;
        claimed.fill(1, at, end);
        taken.push({ s: at, e: end, kind, ref });
        from = end;
      }
    }
  };
  claim(rowTexts, HIGHLIGHT);
  claim(clearedTexts, GHOST);
  return piecesOf(text, taken);
}

/**
 * The plain form of `splitHighlights`, one scan of the whole text per row: kept as the reference the
 * fast form is tested against. Cuts the text into plain, highlight and ghost pieces. Row texts, longest first, claim every exact,
 * case-sensitive occurrence that lies wholly in text no longer row has claimed; model-cleared texts
 * then claim what is left the same way. A claimed piece is never split again.
 */
export function splitHighlightsReference(text: string, rowTexts: readonly string[], clearedTexts: readonly string[]): Piece[] {
  const claimed = new Uint8Array(text.length);
  const taken: Piece[] = [];
  const claim = (needles: readonly string[], kind: typeof HIGHLIGHT | typeof GHOST): void => {
    for (const ref of longestFirst(needles)) {
      const needle = needles[ref];
      if (needle.length === 0) continue;
      let from = 0;
      for (;;) {
        const at = text.indexOf(needle, from);
        if (at < 0) break;
        const end = at + needle.length;
        let free = true;
        for (let i = at; i < end; i++) {
          if (claimed[i]) {
            free = false;
            break;
          }
        }
        if (!free) {
          from = at + 1;
          continue;
        }
        claimed.fill(1, at, end);
        taken.push({ s: at, e: end, kind, ref });
        from = end;
      }
    }
  };
  claim(rowTexts, HIGHLIGHT);
  claim(clearedTexts, GHOST);
  return piecesOf(text, taken);
}

/** The taken pieces in text order with plain pieces filling the gaps. */
function piecesOf(text: string, taken: Piece[]): Piece[] {
  taken.sort((a, b) => a.s - b.s);
  const pieces: Piece[] = [];
  let at = 0;
  for (const piece of taken) {
    if (piece.s > at) pieces.push({ s: at, e: piece.s, kind: PLAIN, ref: -1 });
    pieces.push(piece);
    at = piece.e;
  }
  if (at < text.length || pieces.length === 0) pieces.push({ s: at, e: text.length, kind: PLAIN, ref: -1 });
  return pieces;
}

/**
 * Groups pieces into runs of at least `size` characters, each ending just after a line break (the
 * last run excepted), so every run can be drawn as a block of its own and a change inside one run
 * lays out that run alone.
 */
export function chunkPieces(text: string, pieces: readonly Piece[], size: number): Piece[][] {
  const chunks: Piece[][] = [];
  let current: Piece[] = [];
  let chars = 0;
  for (const piece of pieces) {
    let rest: Piece | null = piece;
    while (rest) {
      const cut: number = chars + (rest.e - rest.s) >= size && rest.kind === PLAIN ? text.indexOf("\n", Math.max(rest.s, rest.s + size - chars - 1)) : -1;
      if (cut < 0 || cut >= rest.e) {
        current.push(rest);
        chars += rest.e - rest.s;
        rest = null;
        continue;
      }
      current.push({ ...rest, e: cut + 1 });
      chunks.push(current);
      current = [];
      chars = 0;
      rest = cut + 1 < rest.e ? { ...rest, s: cut + 1 } : null;
    }
  }
  if (current.length > 0) chunks.push(current);
  return chunks;
}

/** Index of the first chunk holding a highlight of row `ref`, or -1. */
export function chunkOfRow(chunks: readonly Piece[][], ref: number): number {
  return chunks.findIndex((chunk) => chunk.some((piece) => piece.kind === HIGHLIGHT && piece.ref === ref));
}

/**
 * What the original pane highlights for each row: its text, and each other way the document writes it
 * where masking hides it (a curly apostrophe, a minus sign, a word broken at a line end …), so every
 * hidden place is marked. Case alone makes no new form. `refs[i]` is the row of `needles[i]`.
 */
export function highlightNeedles(text: string, rowTexts: readonly string[]): { needles: string[]; refs: number[] } {
  const needles: string[] = [];
  const refs: number[] = [];
  const search = spanSearchFor(text);
  rowTexts.forEach((rowText, ref) => {
    needles.push(rowText);
    refs.push(ref);
    const seen = new Set([rowText.toLowerCase()]);
    for (const { s, e } of search.matches(rowText, { caseFree: true }) ?? []) {
      const written = text.slice(s, e);
      const key = written.toLowerCase();
      if (seen.has(key)) continue;
      seen.add(key);
      needles.push(written);
      refs.push(ref);
    }
  });
  return { needles, refs };
}
