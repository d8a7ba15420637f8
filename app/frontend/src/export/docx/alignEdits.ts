// Where a redacted text differs from the text it was made from. The redaction is the shared text
// masking, whose output is the input with some stretches replaced; the runs of a Word part are then
// edited where the two differ, so the part says exactly what the text export says.

/** Replace `[s, e)` of the original text with `insert`. */
export interface TextEdit {
  s: number;
  e: number;
  insert: string;
}

const TAG = /^\[[A-Za-z]+-?\d*\]$/;
const WORD = /[\p{L}\p{N}]+|\[[A-Za-z]+-?\d*\]|[\s\S]/gu;

interface Tokens {
  texts: string[];
  starts: number[];
}

function tokenize(text: string): Tokens {
  const texts: string[] = [];
  const starts: number[] = [];
  for (const m of text.matchAll(WORD)) {
    texts.push(m[0]);
    starts.push(m.index);
  }
  return { texts, starts };
}

/**
 * Tokens that must agree after a difference before the two texts count as back in step; fewer do
 * when the next difference is a tag, which starts the next replacement.
 */
const IN_STEP = 4;
/** How far either side is searched for the next agreement before the rest counts as one change. */
const MAX_SPAN = 400;

/**
 * The edits that turn `original` into `redacted`: a token-wise walk that, at each difference, takes
 * the nearest point where both texts agree again. Applying the edits gives `redacted` exactly,
 * whatever points are taken; a tag takes the place of what it replaced, never a piece of its
 * neighbour, because tags are whole tokens.
 */
export function alignEdits(original: string, redacted: string): TextEdit[] {
  if (original === redacted) return [];
  const a = tokenize(original);
  const b = tokenize(redacted);
  const na = a.texts.length;
  const nb = b.texts.length;
  const offA = (i: number) => (i < na ? a.starts[i] : original.length);
  const offB = (j: number) => (j < nb ? b.starts[j] : redacted.length);
  const agree = (i: number, j: number) => {
    let words = 0;
    for (let k = 0; k < IN_STEP; k++) {
      if (i + k === na && j + k === nb) return true;
      if (i + k >= na || j + k >= nb) return false;
      if (a.texts[i + k] !== b.texts[j + k]) return words > 0 && TAG.test(b.texts[j + k]);
      if (/\S/.test(a.texts[i + k])) words++;
    }
    return true;
  };
  const edits: TextEdit[] = [];
  const edit = (i0: number, i1: number, j0: number, j1: number) => {
    edits.push({ s: offA(i0), e: offA(i1), insert: redacted.slice(offB(j0), offB(j1)) });
  };
  let i = 0;
  let j = 0;
  while (i < na && j < nb) {
    if (a.texts[i] === b.texts[j]) {
      i++;
      j++;
      continue;
    }
    let found = false;
    for (let d = 1; d <= MAX_SPAN && !found; d++) {
      for (let x = 0; x <= d; x++) {
        const y = d - x;
        if (i + x > na || j + y > nb) continue;
        if (agree(i + x, j + y)) {
          edit(i, i + x, j, j + y);
          i += x;
          j += y;
          found = true;
          break;
        }
      }
    }
    if (!found) {
      edit(i, na, j, nb);
      return edits;
    }
  }
  if (i < na || j < nb) edit(i, na, j, nb);
  return edits;
}

/** The text the edits make of `original`: for checking that a set of edits says what was meant. */
export function applyEdits(original: string, edits: readonly TextEdit[]): string {
  const out: string[] = [];
  let at = 0;
  for (const e of edits) {
    out.push(original.slice(at, e.s), e.insert);
    at = e.e;
  }
  out.push(original.slice(at));
  return out.join("");
}
