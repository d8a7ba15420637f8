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

/**
 * Cuts the text into plain, highlight and ghost pieces. Row texts, longest first, claim every exact,
 * case-sensitive occurrence that lies wholly in text no longer row has claimed; model-cleared texts
 * then claim what is left the same way. A claimed piece is never split again.
 */
export function splitHighlights(text: string, rowTexts: readonly string[], clearedTexts: readonly string[]): Piece[] {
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
