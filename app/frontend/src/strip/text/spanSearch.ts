// Searching one text for many spans, as their whole-word patterns would, at a fraction of the cost:
// each pattern scans the whole text and compiling its Unicode case-insensitive look-arounds alone
// costs about a millisecond, so a table of hundreds of rows took seconds per render.
//
// A word is a maximal run of the characters that the look-arounds "[\p{L}\p{N}]" accept under the
// case-insensitive Unicode flags. A span pattern that starts with a letter or digit can only match
// where a word starts, and it covers the same sequence of words as the span, each matching
// case-insensitively (the last one possibly longer in the text). Words are compared by a key that is
// equal for any two characters that match each other case-insensitively: only U+017F (long s) and
// U+212A (Kelvin sign) fold onto ASCII letters, so all other non-ASCII characters share one key
// character. Each candidate is then confirmed by the span's words and joiners as a sticky pattern,
// with the look-ahead checked by hand; the look-behind holds at every word start.

//
// The text is searched in its search form (`foldText`): each reading is indexed on its own, spans are
// looked up in each of their forms, and matches are mapped back onto the text as the document wrote it.

import { hasCapital, spareLowerCase } from "./caseRule";
import { emailMatches, type EmailMatch } from "./emailScan";
import { WORD_CHAR_SOURCE, namePattern, namePatternParts, type NamePatternParts } from "./namePattern";
import { foldText, originalRange, spanForms, type FoldedText } from "./oneForm";

const WORD_CHAR = new RegExp(`^(?:${WORD_CHAR_SOURCE})$`, "iu");
const UNSPACED_START = /^[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}\p{Script=Hangul}]/u;
const OTHER = "*";

// 0: not yet known, 1: not a word character, 2: a word character (code units of the BMP).
const bmpClass = new Uint8Array(0x10000);

function isWordUnit(c: number): boolean {
  let k = bmpClass[c];
  if (k === 0) {
    k = WORD_CHAR.test(String.fromCharCode(c)) ? 2 : 1;
    bmpClass[c] = k;
  }
  return k === 2;
}

const isHigh = (c: number): boolean => c >= 0xd800 && c <= 0xdbff;
const isLow = (c: number): boolean => c >= 0xdc00 && c <= 0xdfff;

/** Whether the code point at `at` is a word character (false at the end of the text). */
function isWordAt(text: string, at: number): boolean {
  if (at >= text.length) return false;
  const c = text.charCodeAt(at);
  if (isHigh(c) && at + 1 < text.length && isLow(text.charCodeAt(at + 1))) {
    return WORD_CHAR.test(text.slice(at, at + 2));
  }
  return isWordUnit(c);
}

function keyChar(cp: number): string {
  if (cp < 0x80) return String.fromCharCode(cp >= 65 && cp <= 90 ? cp + 32 : cp);
  if (cp === 0x17f) return "s";
  if (cp === 0x212a) return "k";
  return OTHER;
}

interface Words {
  starts: number[];
  keys: string[];
}

/** Splits a text into its words: start offsets and comparison keys. */
function scanWords(text: string): Words {
  const starts: number[] = [];
  const keys: string[] = [];
  const n = text.length;
  let start = -1;
  let ascii = true;
  const close = (end: number): void => {
    const word = text.slice(start, end);
    if (ascii) keys.push(word.toLowerCase());
    else {
      let key = "";
      for (const ch of word) key += keyChar(ch.codePointAt(0) ?? 0);
      keys.push(key);
    }
    starts.push(start);
    start = -1;
  };
  for (let i = 0; i < n; ) {
    const c = text.charCodeAt(i);
    const width = isHigh(c) && i + 1 < n && isLow(text.charCodeAt(i + 1)) ? 2 : 1;
    const word = width === 2 ? WORD_CHAR.test(text.slice(i, i + 2)) : isWordUnit(c);
    if (word) {
      if (start < 0) {
        start = i;
        ascii = true;
      }
      if (c >= 0x80) ascii = false;
    } else if (start >= 0) {
      close(i);
    }
    i += width;
  }
  if (start >= 0) close(n);
  return { starts, keys };
}

const EMPTY: readonly number[] = [];

// Compiling a span's Unicode case-insensitive pattern costs far more than running it once, and the
// same spans are searched again and again (each redacted copy, each render): compiled once, kept.
const CORE_CACHE_LIMIT = 20_000;
const compiledCores = new Map<string, RegExp | null>();

function stickyCore(body: string): RegExp | null {
  let core = compiledCores.get(body);
  if (core === undefined) {
    try {
      core = new RegExp(body, "iuy");
    } catch {
      core = null;
    }
    if (compiledCores.size >= CORE_CACHE_LIMIT) compiledCores.clear();
    compiledCores.set(body, core);
  }
  return core;
}

function push(map: Map<string, number[]>, key: string, value: number): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** A match of a span's pattern: [s, e) in UTF-16 code units. */
export interface SpanMatch {
  s: number;
  e: number;
}

/** One reading of a text, searched for many spans with the results of their `namePattern`s. */
class ReadingSearch {
  readonly text: string;
  private words: Words | null = null;
  private byKey: Map<string, number[]> | null = null;
  private readonly byPrefix = new Map<number, Map<string, number[]>>();
  private readonly byChar = new Map<string, number[]>();

  constructor(text: string) {
    this.text = text;
  }

  /** The matches of a global scan with the span's pattern, left to right; null if it cannot be built. */
  matches(span: string, firstOnly: boolean): SpanMatch[] | null {
    return this.search(span, firstOnly);
  }

  private search(span: string, firstOnly: boolean): SpanMatch[] | null {
    const parts = namePatternParts(span);
    if (parts === null) return null;
    const candidates = this.candidates(span, parts);
    if (candidates === null) return this.scanAll(span, firstOnly);
    const out: SpanMatch[] = [];
    if (candidates.length === 0) return out;
    const core = stickyCore(parts.body);
    if (core === null) return this.scanAll(span, firstOnly);
    // Skipping candidates inside the previous match gives exactly the matches of a global scan.
    let lastEnd = 0;
    for (const p of candidates) {
      if (p < lastEnd) continue;
      core.lastIndex = p;
      const m = core.exec(this.text);
      if (m === null) continue;
      // Literal words between white-space joiners match at most one way, so the look-ahead can
      // be checked after the fact.
      const e = p + m[0].length;
      if (parts.lookAhead && isWordAt(this.text, e)) continue;
      out.push({ s: p, e });
      if (firstOnly) break;
      lastEnd = e;
    }
    return out;
  }

  private scanAll(span: string, firstOnly: boolean): SpanMatch[] | null {
    const pattern = namePattern(span);
    if (pattern === null) return null;
    const out: SpanMatch[] = [];
    for (const m of this.text.matchAll(pattern)) {
      out.push({ s: m.index, e: m.index + m[0].length });
      if (firstOnly) break;
    }
    return out;
  }

  // Ascending positions that include every match start, or null when the span gives no cheap bound.
  private candidates(span: string, parts: NamePatternParts): readonly number[] | null {
    if (parts.lookBehind) return this.wordCandidates(scanWords(span).keys, parts.lookAhead);
    // Letters without case: where the first one stands.
    if (UNSPACED_START.test(span)) return this.positionsOf(span[0]);
    const first = span.charCodeAt(0);
    // ASCII punctuation matches only itself, even case-insensitively; anything else is scanned.
    if (first >= 0x80 || /\s/.test(span[0])) return null;
    return this.positionsOf(span[0]);
  }

  private index(): { words: Words; byKey: Map<string, number[]> } {
    if (this.words === null || this.byKey === null) {
      const words = scanWords(this.text);
      const byKey = new Map<string, number[]>();
      words.keys.forEach((key, i) => push(byKey, key, i));
      this.words = words;
      this.byKey = byKey;
    }
    return { words: this.words, byKey: this.byKey };
  }

  // Every word of the span but the last matches a text word whole, and so does the last when the
  // look-ahead fences it (the text word then ends where the match ends). The rarest of those words
  // anchors the search, so a span whose first word is common (an account number's prefix, a title)
  // costs its own occurrences rather than every occurrence of that word.
  private wordCandidates(spanKeys: readonly string[], lastWhole: boolean): number[] | null {
    if (spanKeys.length === 0) return null;
    const { words, byKey } = this.index();
    const { starts, keys } = words;
    const last = spanKeys.length - 1;
    let anchor = -1;
    let anchorWords: readonly number[] = [];
    const wholeWords = lastWhole ? spanKeys.length : last;
    for (let j = 0; j < wholeWords; j++) {
      const list = byKey.get(spanKeys[j]) ?? EMPTY;
      if (anchor < 0 || list.length < anchorWords.length) {
        anchor = j;
        anchorWords = list;
      }
      if (list.length === 0) break;
    }
    if (anchor < 0) {
      anchor = last;
      anchorWords = this.startingWith(spanKeys[last]);
    }
    const out: number[] = [];
    for (const at of anchorWords) {
      const w = at - anchor;
      if (w < 0) continue;
      if (w + last >= keys.length) break;
      // Words before the span's last one match whole; the last one may run on in the text.
      let ok = keys[w + last].startsWith(spanKeys[last]);
      for (let j = 0; j < last && ok; j++) ok = keys[w + j] === spanKeys[j];
      if (ok) out.push(starts[w]);
    }
    return out;
  }

  // Words whose key begins like `key`, through a map of key beginnings of up to three characters.
  private startingWith(key: string): number[] {
    const length = Math.min(3, key.length);
    let map = this.byPrefix.get(length);
    if (!map) {
      map = new Map();
      const keys = this.index().words.keys;
      for (let i = 0; i < keys.length; i++) if (keys[i].length >= length) push(map, keys[i].slice(0, length), i);
      this.byPrefix.set(length, map);
    }
    return map.get(key.slice(0, length)) ?? [];
  }

  private positionsOf(ch: string): number[] {
    const cached = this.byChar.get(ch);
    if (cached) return cached;
    const list: number[] = [];
    for (let i = this.text.indexOf(ch); i !== -1; i = this.text.indexOf(ch, i + 1)) list.push(i);
    this.byChar.set(ch, list);
    return list;
  }
}

/** Whether a row's occurrences are hidden in lower case too (its `caseFree` mark). */
export interface SearchOptions {
  caseFree?: boolean | null;
}

/**
 * One text, searched for many spans in the search form: every reading of the text for every form of
 * the span, matches mapped back onto the text and merged where they overlap, left to right. A row
 * that spares lower case (`spareLowerCase`) matches only where the text has a capital, unless the
 * options make it case-free.
 */
export class SpanSearch {
  readonly text: string;
  private readings: Array<{ folded: FoldedText; search: ReadingSearch }> | null = null;
  private addresses: EmailMatch[] | null = null;

  constructor(text: string) {
    this.text = text;
  }

  private all(): Array<{ folded: FoldedText; search: ReadingSearch }> {
    this.readings ??= foldText(this.text).map((folded) => ({ folded, search: new ReadingSearch(folded.text) }));
    return this.readings;
  }

  /** The matches of the span in the text, left to right, overlapping ones merged; null if it cannot be built. */
  matches(span: string, options: SearchOptions = {}): SpanMatch[] | null {
    return this.find(span, options, false);
  }

  /** Whether the span matches anywhere; null if it cannot be built. */
  occurs(span: string, options: SearchOptions = {}): boolean | null {
    const found = this.find(span, options, true);
    return found === null ? null : found.length > 0;
  }

  /** The e-mail rule's matches, read in the search form (an address written with a minus sign too). */
  emails(): EmailMatch[] {
    if (this.addresses === null) {
      const first = this.all()[0].folded;
      this.addresses = emailMatches(first.text).map((m) => {
        const { s, e } = originalRange(first, m.start, m.end);
        const same = this.text.slice(s, e) === first.text.slice(m.start, m.end);
        return same ? { start: s, end: e } : { start: s, end: e, foldedOnly: true };
      });
    }
    return this.addresses;
  }

  private find(span: string, options: SearchOptions, firstOnly: boolean): SpanMatch[] | null {
    const capitalsOnly = options.caseFree !== true && spareLowerCase(span);
    const forms = spanForms(span);
    const readings = this.all();
    const out: SpanMatch[] = [];
    let buildable = false;
    for (const { folded, search } of readings) {
      for (const form of forms) {
        const found = search.matches(form, firstOnly && !capitalsOnly);
        if (found === null) continue;
        buildable = true;
        for (const m of found) {
          const o = folded.from === null ? m : originalRange(folded, m.s, m.e);
          if (capitalsOnly && !hasCapital(this.text.slice(o.s, o.e))) continue;
          out.push(o);
          if (firstOnly) return out;
        }
      }
    }
    if (!buildable) return null;
    return readings.length * forms.length === 1 ? out : merged(out);
  }
}

function merged(list: SpanMatch[]): SpanMatch[] {
  if (list.length < 2) return list;
  list.sort((a, b) => a.s - b.s || b.e - a.e);
  const out: SpanMatch[] = [{ ...list[0] }];
  for (let i = 1; i < list.length; i++) {
    const last = out[out.length - 1];
    if (list[i].s < last.e) last.e = Math.max(last.e, list[i].e);
    else out.push({ ...list[i] });
  }
  return out;
}

// Two texts are kept: a document and its redacted copy, which the checks search in turn.
const recentSearches: SpanSearch[] = [];

/**
 * The search of a text, kept for the texts last asked for: review renders the same document text on
 * every decision and export checks its redacted copy, and indexing a text is most of the cost.
 */
export function spanSearchFor(text: string): SpanSearch {
  const found = recentSearches.findIndex((s) => s.text === text);
  const search = found >= 0 ? recentSearches.splice(found, 1)[0] : new SpanSearch(text);
  recentSearches.unshift(search);
  recentSearches.length = Math.min(recentSearches.length, 2);
  return search;
}
