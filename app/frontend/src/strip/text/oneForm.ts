import type { MaybeText } from "./types";

// The one form every search reads text in. Documents, typed terms and found spans are written with
// whatever characters their authors' tools chose: a curly apostrophe for a straight one, a minus sign
// (PostScript writers draw "-" with it) or a dash for a hyphen, a no-break space, a soft hyphen or a
// zero-width character inside a word, a word broken over a line end, a heading letter-spaced. A search
// that compares them as written lets a listed name through in one of those forms, and a check that
// reads the redacted copy the same way says it is gone. Every search folds both sides with this one
// table; the document text itself is never changed, and matches are mapped back to where the document
// wrote them, so the whole variant is hidden.

const APOSTROPHE = "'";
const HYPHEN = "-";
const SPACE = " ";

/** The folds, one table: each character and what it becomes in the search form ("" = ignored). */
const FOLDS: ReadonlyArray<readonly [string, string]> = [
  // Latin typographic ligatures, which composing (NFC) leaves as they are.
  ["\uFB00", "ff"],
  ["\uFB01", "fi"],
  ["\uFB02", "fl"],
  ["\uFB03", "ffi"],
  ["\uFB04", "ffl"],
  ["\uFB05", "st"],
  ["\uFB06", "st"],
  // Apostrophes and primes: ’ ‘ ʼ ′ ` ´ ‛ ＇
  ...["\u2019", "\u2018", "\u02BC", "\u2032", "`", "\u00B4", "\u201B", "\uFF07"].map((c) => [c, APOSTROPHE] as const),
  // Hyphens, dashes and minus: ‐ ‑ ‒ – — ― − ﹣ － ﹘
  ...["\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015", "\u2212", "\uFE63", "\uFF0D", "\uFE58"].map(
    (c) => [c, HYPHEN] as const,
  ),
  // Space characters: no-break, the typographic spaces (en quad … hair, figure and thin among them),
  // narrow no-break, medium mathematical, ideographic.
  ...["\u00A0", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A"]
    .concat(["\u202F", "\u205F", "\u3000"])
    .map((c) => [c, SPACE] as const),
  // Ignored: soft hyphen, zero-width space, non-joiner, joiner, word joiner, byte order mark.
  ...["\u00AD", "\u200B", "\u200C", "\u200D", "\u2060", "\uFEFF"].map((c) => [c, ""] as const),
];

// Fullwidth ASCII (！ … ～) reads as ASCII, as the strip worker folds it before its finders run, so a
// span found in the folded text is found again in the document.
const FULLWIDTH_FIRST = 0xff01;
const FULLWIDTH_LAST = 0xff5e;

const FOLD_OF = new Map<number, string>();
for (let c = FULLWIDTH_FIRST; c <= FULLWIDTH_LAST; c++) FOLD_OF.set(c, String.fromCharCode(c - 0xfee0));
for (const [from, to] of FOLDS) FOLD_OF.set(from.charCodeAt(0), to);
// A fullwidth backtick is a backtick, and so an apostrophe: the table applies to what fullwidth gives.
for (const [c, to] of FOLD_OF) if (to.length === 1 && FOLD_OF.has(to.charCodeAt(0))) FOLD_OF.set(c, FOLD_OF.get(to.charCodeAt(0)) ?? to);

const LIGATURE = /[\uFB00-\uFB06]|\u017Ft/g;
const ANY_LIGATURE = /[\uFB00-\uFB06]|\u017Ft/;

/**
 * The text with each Latin ligature ("ﬁ", "ﬃ", "ﬆ" …) spelt out in its letters, so "Griﬃths" is the
 * same word as "Griffiths" to every search; the long-s pair the PDF library makes of "ﬅ" becomes "st".
 * A text without one is returned as it is.
 */
export function foldLigatures(text: MaybeText): string {
  const t = text ?? "";
  return ANY_LIGATURE.test(t) ? t.replace(LIGATURE, (lig) => (lig === "\u017Ft" ? "st" : (FOLD_OF.get(lig.charCodeAt(0)) ?? lig))) : t;
}

/**
 * The form text is stored in: ligatures spelt out, then composed (NFC). Document text gets it at
 * intake, protected terms and hand-added rows when typed. Searches fold further (`foldText`).
 */
export function toOneForm(text: MaybeText): string {
  return foldLigatures(text).normalize("NFC");
}

/**
 * A text in the search form, with where each of its UTF-16 code units came from: unit i was made
 * from the original's [from[i], to[i]). Null maps mean the text is the original, unit for unit.
 */
export interface FoldedText {
  text: string;
  from: Int32Array | null;
  to: Int32Array | null;
}

/** The original range [s, e) that the folded range [fs, fe) (fe > fs) was made from. */
export function originalRange(folded: FoldedText, fs: number, fe: number): { s: number; e: number } {
  if (folded.from === null || folded.to === null) return { s: fs, e: fe };
  return { s: folded.from[fs], e: folded.to[fe - 1] };
}

// Code units that need more than copying: table folds and hyphens that may end a line.
const SPECIAL = new Uint8Array(0x10000);
const FOLDED = 1;
const HYPHEN_LIKE = 2;
for (const c of FOLD_OF.keys()) SPECIAL[c] = FOLDED;
SPECIAL[HYPHEN.charCodeAt(0)] = HYPHEN_LIKE;

// Combining marks, only looked at in a text that is not composed. 0: not known yet, 1: no, 2: yes.
const markClass = new Uint8Array(0x10000);
function isMark(c: number): boolean {
  if (c < 0x300) return false;
  if (markClass[c] === 0) markClass[c] = /\p{M}/u.test(String.fromCharCode(c)) ? 2 : 1;
  return markClass[c] === 2;
}

const LETTER = /[\p{L}\p{N}]/u;
const HORIZONTAL_SPACE = /[ \t\u00A0\u2000-\u200A\u202F\u205F\u3000]/;
const LINE_BREAK = /[\n\r\u2028\u2029]/;

const isLetterBefore = (text: string, at: number): boolean => at > 0 && LETTER.test(codePointBefore(text, at));
function codePointBefore(text: string, at: number): string {
  const c = text.charCodeAt(at - 1);
  if (c >= 0xdc00 && c <= 0xdfff && at >= 2) return text.slice(at - 2, at);
  return text.slice(at - 1, at);
}

/**
 * Where the word break that starts at `at` (a hyphen or soft hyphen) ends, when it is a break inside a
 * word at a line end: a letter or digit before it, optional spaces, one line break, optional spaces, a
 * letter or digit ("INV-\n88412"). Otherwise -1.
 */
function lineEndBreak(text: string, at: number): number {
  if (!isLetterBefore(text, at)) return -1;
  let k = at + 1;
  while (k < text.length && HORIZONTAL_SPACE.test(text[k])) k++;
  if (k >= text.length || !LINE_BREAK.test(text[k])) return -1;
  k += text[k] === "\r" && text[k + 1] === "\n" ? 2 : 1;
  while (k < text.length && HORIZONTAL_SPACE.test(text[k])) k++;
  return k < text.length && LETTER.test(String.fromCodePoint(text.codePointAt(k) ?? 0)) ? k : -1;
}

/** A text growing from pieces of an original, with the origin of every unit. */
class Builder {
  private parts: string[] = [];
  from: Int32Array;
  to: Int32Array;
  length = 0;
  changed = false;

  constructor(private readonly source: string) {
    this.from = new Int32Array(source.length + 16);
    this.to = new Int32Array(source.length + 16);
  }

  private room(n: number): void {
    if (this.length + n <= this.from.length) return;
    const size = Math.max(this.from.length * 2, this.length + n);
    const from = new Int32Array(size);
    const to = new Int32Array(size);
    from.set(this.from.subarray(0, this.length));
    to.set(this.to.subarray(0, this.length));
    this.from = from;
    this.to = to;
  }

  /** The original's [s, e), unit for unit. */
  copy(s: number, e: number): void {
    if (e <= s) return;
    this.room(e - s);
    this.parts.push(this.source.slice(s, e));
    for (let i = s; i < e; i++) {
      this.from[this.length] = i;
      this.to[this.length] = i + 1;
      this.length++;
    }
  }

  /** `out` in place of the original's [s, e). */
  put(out: string, s: number, e: number): void {
    this.changed = true;
    this.room(out.length);
    this.parts.push(out);
    for (let i = 0; i < out.length; i++) {
      this.from[this.length] = s;
      this.to[this.length] = e;
      this.length++;
    }
  }

  done(): FoldedText {
    if (!this.changed) return { text: this.source, from: null, to: null };
    return { text: this.parts.join(""), from: this.from.subarray(0, this.length), to: this.to.subarray(0, this.length) };
  }
}

/** What a first pass over a text found besides the folded text. */
interface FirstPass {
  folded: FoldedText;
  /** A word was broken at a line end: a joined reading differs. */
  lineBreaks: boolean;
}

// Character folds, composition of what is not yet composed, and line-end word breaks: kept
// hyphenated ("brandt-\nsoehne" reads "brandt-soehne") or joined ("Kierke-\ngård" reads "Kierkegård").
function firstPass(text: string, joinBreaks: boolean): FirstPass {
  const composed = text.normalize("NFC") === text;
  const out = new Builder(text);
  let lineBreaks = false;
  let run = 0;
  const n = text.length;
  for (let i = 0; i < n; ) {
    const c = text.charCodeAt(i);
    const kind = SPECIAL[c];
    const fold = kind === FOLDED ? FOLD_OF.get(c) : undefined;
    if (kind === HYPHEN_LIKE || fold === HYPHEN || c === 0xad) {
      const end = lineEndBreak(text, i);
      if (end >= 0) {
        out.copy(run, i);
        // A soft hyphen says the word is whole: joined either way.
        const soft = c === 0xad;
        if (!soft) lineBreaks = true;
        out.put(joinBreaks || soft ? "" : HYPHEN, i, i + 1);
        i = end;
        run = end;
        continue;
      }
    }
    if (fold !== undefined) {
      out.copy(run, i);
      out.put(fold, i, i + 1);
      i += 1;
      run = i;
      continue;
    }
    if (!composed && i > run && isMark(c)) {
      // The base before the marks and the marks, composed as one piece.
      const low = text.charCodeAt(i - 1);
      const base = low >= 0xdc00 && low <= 0xdfff && i - 2 >= run ? i - 2 : i - 1;
      let end = i + 1;
      while (end < n && isMark(text.charCodeAt(end))) end++;
      out.copy(run, base);
      out.put(text.slice(base, end).normalize("NFC"), base, end);
      i = end;
      run = end;
      continue;
    }
    i += 1;
  }
  out.copy(run, n);
  return { folded: out.done(), lineBreaks };
}

/** The folded text without the units at the ascending positions `drop`. */
function without(folded: FoldedText, drop: readonly number[]): FoldedText {
  if (drop.length === 0) return folded;
  const { text } = folded;
  const keep = text.length - drop.length;
  const from = new Int32Array(keep);
  const to = new Int32Array(keep);
  const parts: string[] = [];
  let at = 0;
  let k = 0;
  for (const d of [...drop, text.length]) {
    parts.push(text.slice(at, d));
    for (let i = at; i < d; i++, k++) {
      from[k] = folded.from === null ? i : folded.from[i];
      to[k] = folded.to === null ? i + 1 : folded.to[i];
    }
    at = d + 1;
  }
  return { text: parts.join(""), from, to };
}

// A run of three or more single letters, each parted from the next by one space: a letter-spaced word
// ("D m i t r i"). Two spaces, or any other gap, part words; a letter that starts a word such as
// "O'Neill" or "d-Arc" is no part of the run.
const LETTER_SPACED = /(?<![\p{L}\p{N}])\p{L}(?: \p{L}(?!['-]\p{L})){2,}(?![\p{L}\p{N}]|['-]\p{L})/gu;
// A capital alone before a word in capitals, as TeX's small capitals read ("T OMÁS").
const SMALL_CAPS = /(?<![\p{L}\p{N}])\p{Lu}( )(?=\p{Lu}{2,}(?![\p{L}\p{N}]))/gu;
// Spaces a PDF puts between Chinese, Japanese or Korean characters and digits ("建国路 88 号").
const CJK = "\\p{Script=Han}\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Hangul}";
const CJK_DIGIT = new RegExp(`(?<=[${CJK}]) +(?=\\p{Nd})|(?<=\\p{Nd}) +(?=[${CJK}])`, "gu");

const LOWER = /\p{Ll}/u;
const UPPER = /\p{Lu}/u;

// The spaces inside the pattern's matches. With `wordStarts`, a space between a small letter and a
// capital stays: "M a r c h a n d F i l s" is two words.
function spacesIn(pattern: RegExp, text: string, out: number[], wordStarts = false): void {
  // `matchAll` starts where the pattern last stopped.
  pattern.lastIndex = 0;
  for (const m of text.matchAll(pattern)) {
    const run = m[0];
    for (let i = 0; i < run.length; i++) {
      if (run[i] !== " ") continue;
      if (wordStarts && LOWER.test(codePointBefore(run, i)) && UPPER.test(String.fromCodePoint(run.codePointAt(i + 1) ?? 0))) continue;
      out.push(m.index + i);
    }
  }
}

/**
 * The readings of a text in the search form. The first folds characters and reads a word broken at a
 * line end as hyphenated; a second is given only when the text has something that may also be read
 * joined (a word broken at a line end, a capital before a word in capitals, spaces between CJK
 * characters and digits), and reads those joined. Both read letter-spaced words as words. A search
 * looks in every reading; each maps back onto the original text.
 */
export function foldText(text: MaybeText): FoldedText[] {
  const t = text ?? "";
  const first = firstPass(t, false);
  const readings = [spaced(first.folded)];
  const a = first.folded.text;
  SMALL_CAPS.lastIndex = 0;
  CJK_DIGIT.lastIndex = 0;
  if (first.lineBreaks || SMALL_CAPS.test(a) || CJK_DIGIT.test(a)) {
    const joined = first.lineBreaks ? firstPass(t, true).folded : first.folded;
    const drop: number[] = [];
    spacesIn(SMALL_CAPS, joined.text, drop);
    spacesIn(CJK_DIGIT, joined.text, drop);
    readings.push(spaced(without(joined, drop.sort((x, y) => x - y))));
  }
  return readings;
}

function spaced(folded: FoldedText): FoldedText {
  const drop: number[] = [];
  spacesIn(LETTER_SPACED, folded.text, drop, true);
  return without(folded, drop);
}

/**
 * The distinct search forms of a span (its readings, as `foldText` gives them), for looking it up in
 * a folded text. A span typed with a straight apostrophe and one copied with a curly one give the same.
 */
export function spanForms(span: MaybeText): readonly string[] {
  const key = span ?? "";
  const known = formsOfSpan.get(key);
  if (known !== undefined) return known;
  const forms: string[] = [];
  for (const reading of foldText(toOneForm(key))) if (!forms.includes(reading.text)) forms.push(reading.text);
  // The same rows are searched again on every render and check: their forms are worked out once.
  if (formsOfSpan.size >= FORMS_CACHE_LIMIT) formsOfSpan.clear();
  formsOfSpan.set(key, forms);
  return forms;
}

const FORMS_CACHE_LIMIT = 20_000;
const formsOfSpan = new Map<string, readonly string[]>();

/** The first search form of a text, without the map: for comparing two texts as the searches do. */
export function searchForm(text: MaybeText): string {
  return foldText(toOneForm(text))[0].text;
}
