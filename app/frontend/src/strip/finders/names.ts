// Persons and companies without the model: runs of capitalised words, classified by what stands in
// and around them — an honorific, a known given name, a company suffix, a cue such as "signed by".
// A run the rules cannot settle is reported as a guess, for review to ask about.
import { isDistinctiveGivenName, isGivenName } from "./givenNames";
import { HONORIFICS, RANKS, isNonNameWord } from "./wordLists";
import type { Find } from "./types";

export interface Token {
  w: string;
  start: number;
  end: number;
}

/** Lower-case words that join a person's name ("Pieter van der Berg", "Luis de la Fuente"). */
const PARTICLES = new Set(["van", "der", "den", "de", "la", "le", "von", "du", "di", "da", "del", "dos", "das", "ten", "ter", "bin", "binti", "al", "el"]);

const INITIAL = /^\p{Lu}\.$/u;
/** Irish name particles, written with a capital: "Ó Briain", "Ní Chonaill", "Nic Giolla". */
const GAELIC_PARTICLES = new Set(["Ó", "Ní", "Nic", "Mac", "Mhic", "Uí", "Ua"]);
/** Vietnamese family names, which come first ("Nguyễn Thị Lan"); short ones only in their accented form. */
const VIETNAMESE_SURNAMES = new Set(
  "Nguyễn Nguyen Trần Tran Phạm Pham Hoàng Hoang Huỳnh Huynh Phan Vũ Võ Đặng Dang Bùi Bui Đỗ Hồ Ngô Dương Duong Lý Lê Trương Đinh Đào Lâm Mai Tô Hà".split(" "),
);
const NAME_SHAPED = /^\p{Lu}(?:\p{Ll}[\p{Ll}\p{M}]*(?:['’-]\p{Lu}?\p{Ll}+)*|['’]\p{Lu}\p{Ll}+|c\p{Lu}\p{Ll}+|ac\p{Lu}\p{Ll}+)$/u;

/** Words before a run that make the run a person's name: a signing line, a salutation, a form's label. */
const PERSON_CUE =
  /(?:\b(?:signed|witnessed|chaired|approved|authori[sz]ed|prepared|represented|countersigned|moved|seconded|proposed|presented|reported|completed|received|taken|reviewed|issued|referred|examined|attended)(?:\s+in\s+good\s+condition)?\s+by[:]?|\battention\s+of|\b(?:dear|attn:?|attention:|present:|apologies:|attendance:|attendees:|employee(?:\s+name)?:|policyholder:|borrower:|guarantor:|tenant:|contractor:|name:|by:|from:|to:|cc:|signed:|witness:|patient(?:\s+name)?:|reviewer:|consultant:|gp:|driver:|buyer:|contact:|statement\s+of:|card\s?holder:|account\s+holder:|lead\s+guest:|guest:|applicant:|candidate:|claimant:|customer(?:\s+name)?:|caller:|agent:|owner:|landlord:|engineer:|technician:|interviewer:|kapcsolattartó:))[ \t]*$/i;

/** A line that lists people after its label: everyone named on it is a person ("Present: A, B (Chair), C"). */
const LIST_LINE = /^[ \t]*(?:present|apologies|attendees|attendance|in attendance|attending|absent|also present|guests?|witnesses|cc|to)[ \t]*:/i;

const GREETING = /\b(?:dear|hi|hello|hey|morning|thanks|thank you)[ \t]*$/i;

const PERIOD = 0x2e;

const endsWithPossessive = (w: string): boolean => {
  const quote = w.charCodeAt(w.length - 2);
  return w.length > 3 && w.charCodeAt(w.length - 1) === 0x73 && (quote === 0x27 || quote === 0x2019);
};

// What a code unit is to a word: 1 neither, 2 a letter, 3 a mark (0: not yet looked up). Words are
// cut by hand with this table, as "\p{L}[\p{L}\p{M}'’-]*\.?" would cut them, at a fraction of
// a pattern's cost per word.
const unitKind = new Uint8Array(0x10000);
const LETTER = /^\p{L}$/u;
const MARK = /^\p{M}$/u;
const NEITHER = 1;
const IS_LETTER = 2;
const IS_MARK = 3;

/** The kind of the character at `i` and its width in code units (a pair outside the BMP is two). */
function kindAt(text: string, i: number): [kind: number, width: number] {
  const c = text.charCodeAt(i);
  if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
    const low = text.charCodeAt(i + 1);
    if (low >= 0xdc00 && low <= 0xdfff) {
      const pair = text.slice(i, i + 2);
      return [LETTER.test(pair) ? IS_LETTER : MARK.test(pair) ? IS_MARK : NEITHER, 2];
    }
  }
  let kind = unitKind[c];
  if (kind === 0) {
    const ch = String.fromCharCode(c);
    kind = LETTER.test(ch) ? IS_LETTER : MARK.test(ch) ? IS_MARK : NEITHER;
    unitKind[c] = kind;
  }
  return [kind, 1];
}

const isJoiner = (c: number): boolean => c === 0x27 || c === 0x2019 || c === 0x2d;

/** The words of a text in order, a sentence's period and a possessive left off (exported for tests). */
export function tokensOf(text: string): Token[] {
  const out: Token[] = [];
  const n = text.length;
  let i = 0;
  while (i < n) {
    const [kind, width] = kindAt(text, i);
    if (kind !== IS_LETTER) {
      i += width;
      continue;
    }
    const start = i;
    i += width;
    while (i < n) {
      if (isJoiner(text.charCodeAt(i))) {
        i += 1;
        continue;
      }
      const [next, w] = kindAt(text, i);
      if (next === NEITHER) break;
      i += w;
    }
    if (i < n && text.charCodeAt(i) === PERIOD) i += 1;
    let w = text.slice(start, i);
    // A sentence's full stop is not part of a name; an initial's is.
    if (w.charCodeAt(w.length - 1) === PERIOD && !INITIAL.test(w) && !HONORIFICS.has(w.slice(0, -1).toLowerCase())) w = w.slice(0, -1);
    // Nor is a possessive: "Olusegun's team" names Olusegun.
    if (endsWithPossessive(w)) w = w.slice(0, -2);
    out.push({ w, start, end: start + w.length });
  }
  return out;
}

/** A text's words in order, and where each stands among them (its sentence period left off), made once. */
class Tokens {
  readonly list: Token[];
  private index: Map<string, number[]> | null = null;

  constructor(text: string) {
    this.list = tokensOf(text);
  }

  get at(): Map<string, number[]> {
    if (this.index === null) {
      const at = new Map<string, number[]>();
      this.list.forEach((t, i) => {
        const key = withoutPeriod(t.w);
        const list = at.get(key);
        if (list) list.push(i);
        else at.set(key, [i]);
      });
      this.index = at;
    }
    return this.index;
  }
}

/** Only spaces or a tab between two words of one name: a comma or a line break ends it. */
function adjacent(text: string, a: Token, b: Token): boolean {
  const gap = b.start - a.end;
  if (gap < 1 || gap > 2) return false;
  for (let i = a.end; i < b.start; i++) {
    const c = text.charCodeAt(i);
    if (c !== 0x20 && c !== 0x09) return false;
  }
  return true;
}

const withoutPeriod = (w: string): string => (w.charCodeAt(w.length - 1) === PERIOD ? w.slice(0, -1) : w);
const isHonorific = (w: string) => HONORIFICS.has(withoutPeriod(w).toLowerCase()) || RANKS.has(w);
const isParticle = (w: string) => PARTICLES.has(w);
const nameShaped = (w: string) => INITIAL.test(w) || NAME_SHAPED.test(w) || GAELIC_PARTICLES.has(w);

/** Maximal runs of capitalised words (particles inside), with honorifics kept for the classifier. */
function capitalisedRuns(text: string, tokens: Token[]): Token[][] {
  const runs: Token[][] = [];
  let i = 0;
  while (i < tokens.length) {
    // An initial glued to what stands before it is the end of an abbreviation ("B.S."), no name.
    const glued = INITIAL.test(tokens[i].w) && tokens[i].start > 0 && /[\p{L}.]/u.test(text[tokens[i].start - 1]);
    if (glued || (!nameShaped(tokens[i].w) && !isHonorific(tokens[i].w))) {
      i += 1;
      continue;
    }
    const run = [tokens[i]];
    let j = i + 1;
    while (j < tokens.length && adjacent(text, tokens[j - 1], tokens[j])) {
      const w = tokens[j].w;
      if (nameShaped(w)) {
        run.push(tokens[j]);
        j += 1;
        continue;
      }
      // Particles join only when a capitalised word follows them.
      let k = j;
      while (k < tokens.length && isParticle(tokens[k].w) && adjacent(text, tokens[k - 1], tokens[k])) k += 1;
      if (k > j && k < tokens.length && adjacent(text, tokens[k - 1], tokens[k]) && NAME_SHAPED.test(tokens[k].w)) {
        run.push(...tokens.slice(j, k + 1));
        j = k + 1;
        continue;
      }
      break;
    }
    runs.push(run);
    i = j;
  }
  return runs;
}

export interface NameFinds {
  persons: Find[];
  companies: Find[];
}

// Legal forms as written after a name, in any of the countries the documents come from, in their own
// case and in capitals ("Sp. z o.o.", "SP. Z O.O.", "Kft.", "(Pty) Ltd", "ApS", "DAC").
const SUFFIX =
  "(?:\\(Pty\\)\\s+(?:Ltd|LTD)\\.?|Pty\\.?\\s+(?:Ltd|LTD)\\.?|Pte\\.?\\s+(?:Ltd|LTD)\\.?|Sdn\\.?\\s+Bhd\\.?|Sp\\.\\s?z\\s?o\\.\\s?o\\.|SP\\.\\s?Z\\s?O\\.\\s?O\\.|" +
  "Ltd\\.?|LTD\\.?|Limited|LIMITED|LLP|L\\.L\\.P\\.|LLC|L\\.L\\.C\\.|plc|PLC|Plc|Inc\\.?|INC\\.?|Incorporated|GmbH|GMBH|AG|B\\.V\\.|BV|N\\.V\\.|NV|S\\.A\\.U?\\.?|SAS|S\\.A\\.S\\.|SARL|S\\.à\\s?r\\.l\\.|" +
  "S\\.p\\.A\\.|S\\.r\\.l\\.|Srl|SRL|S\\.L\\.U?\\.?|SLU|Kft\\.?|KFT\\.?|Zrt\\.?|ZRT\\.?|Nyrt\\.?|Bt\\.?|DAC|CLG|ApS|APS|A\\/S|Oyj|Oy|OY|AB|ASA|KG|e\\.K\\.|Lda\\.?|S\\.C\\.|" +
  "Corp\\.?|Corporation|CORPORATION|Co\\.(?:\\s+(?:Ltd|LTD)\\.?|(?!\\s+\\p{Lu}\\p{Ll})))";
// A suffix ends a name: "Norland Kraft GmbH and Tessaro Systems B.V." is two companies.
const NAME_WORD = `(?!${SUFFIX}(?![\\p{L}\\p{N}]))(?:\\p{Lu}[\\p{L}\\p{N}'’.-]*|&)`;
const COMPANY = new RegExp(
  `(?<![\\p{L}\\p{N}&'’.-])(${NAME_WORD}(?:[ \\t]+(?:${NAME_WORD}|of|and|for|the)){0,5}),?[ \\t]+(${SUFFIX})(?![\\p{L}\\p{N}])`,
  "gu",
);

/** Companies named with their legal suffix ("Brightwater Analytics, Inc."), with the short forms the text uses. */
export function findCompanies(text: string, tokens: Tokens = new Tokens(text)): Find[] {
  const out: Find[] = [];
  const cores: string[] = [];
  for (const m of text.matchAll(COMPANY)) {
    const words = [...m[1].matchAll(/[^ \t]+/g)];
    let skip = 0;
    // Leading words of a heading or sentence ("The", "Signed for", "Dear") are not part of the name.
    while (skip < words.length - 1 && (isNonNameWord(words[skip][0]) || words[skip][0] === "&")) skip += 1;
    if (isNonNameWord(words[skip][0]) || words[skip][0] === "&") continue;
    out.push({ start: m.index + words[skip].index, end: m.index + m[0].length, cls: "COMPANY", kind: "company" });
    cores.push(words.slice(skip).map((w) => w[0]).join(" "));
  }
  return [...out, ...shortForms(text, cores, out, tokens)];
}

/** "Castellan" for "Castellan Insurance plc", where the text uses it on its own. */
function shortForms(text: string, cores: string[], full: Find[], words: Tokens): Find[] {
  if (cores.length === 0) return [];
  const covered = new Uint8Array(text.length);
  for (const f of full) covered.fill(1, f.start, f.end);
  // Forms are matched word by word through an index of the text's words (names with "&" by pattern).
  const { list: tokens, at } = words;
  const out: Find[] = [];
  const seen = new Set<string>();
  const take = (start: number, end: number) => {
    if (covered.subarray(start, end).includes(1)) return;
    // "Olusegun" in "Harriet Olusegun" belongs to the longer name before it.
    const before = /(\p{Lu}[\p{L}'’-]*)[ \t]+$/u.exec(text.slice(Math.max(0, start - 30), start));
    if (before && !isNonNameWord(before[1])) return;
    covered.fill(1, start, end);
    out.push({ start, end, cls: "COMPANY", kind: "company" });
  };
  for (const core of cores) {
    const words = core.split(" ");
    for (let n = words.length; n >= 1; n--) {
      const form = words.slice(0, n).join(" ");
      const last = words[n - 1];
      if (seen.has(form) || ["&", "of", "and", "for", "the"].includes(last)) continue;
      if (n === 1 && (form.length < 4 || isNonNameWord(form) || isGivenName(form))) continue;
      seen.add(form);
      if (form.includes("&")) {
        const re = new RegExp(`(?<![\\p{L}\\p{N}])${form.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}(?![\\p{L}\\p{N}])`, "gu");
        for (const m of text.matchAll(re)) take(m.index, m.index + m[0].length);
        continue;
      }
      const formWords = form.split(" ");
      for (const i of at.get(formWords[0]) ?? []) {
        if (i + formWords.length > tokens.length) continue;
        let same = true;
        for (let k = 1; k < formWords.length && same; k++) same = tokens[i + k].w === formWords[k] && adjacent(text, tokens[i + k - 1], tokens[i + k]);
        // A form is a whole name: it does not run on into a capitalised word ("Castellan" of "Castellan Bank").
        const next = tokens[i + formWords.length];
        if (!same || (next && adjacent(text, tokens[i + formWords.length - 1], next) && NAME_SHAPED.test(next.w))) continue;
        take(tokens[i].start, tokens[i + formWords.length - 1].end);
      }
    }
  }
  return out;
}

/** Persons: classified capitalised runs, then the first and last names of the sure ones where they stand alone. */
export function findPersons(text: string, companies: readonly Find[] = [], words: Tokens = new Tokens(text)): Find[] {
  const inCompany = new Uint8Array(text.length);
  for (const c of companies) inCompany.fill(1, c.start, c.end);
  const tokens = words.list;
  const out: Find[] = [];
  for (const raw of capitalisedRuns(text, tokens)) {
    if (raw.some((t) => inCompany[t.start])) continue;
    let run = raw;
    let honorific = false;
    // Leading greetings, headings and honorifics are context, not name.
    while (run.length > 0 && ((!INITIAL.test(run[0].w) && isNonNameWord(run[0].w)) || isHonorific(run[0].w))) {
      if (isHonorific(run[0].w)) honorific = true;
      run = run.slice(1);
    }
    // A capitalised word before a known given name ("Call Harriet Okafor") starts the sentence, not the name.
    while (run.length >= 3 && !isGivenName(run[0].w) && !INITIAL.test(run[0].w) && !VIETNAMESE_SURNAMES.has(run[0].w) && isGivenName(run[1].w)) run = run.slice(1);
    // An initial ("A.") is no article or heading word, whatever its letter.
    const stop = run.findIndex((t) => (!INITIAL.test(t.w) && isNonNameWord(t.w)) || isHonorific(t.w));
    if (stop >= 0) run = run.slice(0, stop);
    while (run.length > 0 && isParticle(run[run.length - 1].w)) run = run.slice(0, -1);
    if (run.length === 0 || run.length > 5) continue;
    const first = run[0];
    const last = run[run.length - 1];
    if (INITIAL.test(last.w) || !NAME_SHAPED.test(last.w)) continue;
    const before = text.slice(Math.max(0, first.start - 40), first.start);
    const words = run.filter((t) => !isParticle(t.w));
    const given = isGivenName(first.w);
    const cue = () => honorific || PERSON_CUE.test(before);
    let sure = false;
    let guess = false;
    const listed = () => LIST_LINE.test(lineBefore(text, first.start));
    if (run.length === 1) {
      const lineAlone = lineHoldsOnly(text, first);
      sure =
        honorific ||
        isDistinctiveGivenName(first.w) ||
        (given && (GREETING.test(before) || lineAlone || /^[ \t]*,/.test(text.slice(last.end)))) ||
        ((cue() || listed()) && !isNonNameWord(first.w) && first.w.length >= 3);
    } else if (honorific || given || INITIAL.test(first.w) || GAELIC_PARTICLES.has(first.w)) {
      sure = true;
    } else if (((run.length === 2 && isGivenName(last.w)) || (words.length <= 3 && VIETNAMESE_SURNAMES.has(first.w))) && !isNonNameWord(first.w)) {
      // Family name first: "Kovács Eszter", "Nguyễn Thị Lan".
      sure = true;
    } else if (cue() || listed()) {
      sure = words.length >= 2;
    } else {
      guess = words.length >= 2 && words.length <= 3 && lineHoldsOnly(text, first, last) && afterClosing(text, first.start);
    }
    if (!sure && !guess) continue;
    out.push({ start: first.start, end: last.end, cls: "PERSON", kind: "person", ...(sure ? {} : { unsure: true }) });
  }
  return [...out, ...nameParts(text, words, out, inCompany)];
}

const CLOSING = /\b(?:sincerely|faithfully|regards|wishes|best|thanks|thank you|cheers|signed|signature)[ \t]*[,:.!]?[ \t]*$/i;

/** A signature's place: the line stands within three lines after a letter's closing ("Yours sincerely,"). */
function afterClosing(text: string, at: number): boolean {
  const lines = text.slice(Math.max(0, at - 200), at).split("\n").slice(0, -1);
  const near = lines.filter((l) => l.trim() !== "").slice(-3);
  return near.some((l) => CLOSING.test(l));
}

const LINE_REACH = 80;

/** The text of the line up to `at` (at most a few hundred characters back). */
function lineBefore(text: string, at: number): string {
  const from = Math.max(0, at - 300);
  const chunk = text.slice(from, at);
  return chunk.slice(chunk.lastIndexOf("\n") + 1);
}

/** The run stands alone on its line (a signature, an address block), up to a trailing comma. */
function lineHoldsOnly(text: string, first: Token, last: Token = first): boolean {
  // Only a short stretch either side is read: a line that long holds more than a name anyway.
  const from = Math.max(0, first.start - LINE_REACH);
  const back = text.slice(from, first.start).lastIndexOf("\n");
  if (back < 0 && from > 0) return false;
  const lineStart = back < 0 ? -1 : from + back;
  const lineEndAt = text.slice(last.end, last.end + LINE_REACH).indexOf("\n");
  const lineEnd = lineEndAt < 0 ? (last.end + LINE_REACH >= text.length ? text.length : -1) : last.end + lineEndAt;
  if (lineEnd < 0) return false;
  return /^[ \t]*$/.test(text.slice(lineStart + 1, first.start)) && /^[ \t]*,?[ \t]*$/.test(text.slice(last.end, lineEnd));
}

/** "Harriet" and "Olusegun" where they stand without each other, once "Harriet Olusegun" is known. */
function nameParts(text: string, words: Tokens, persons: Find[], inCompany: Uint8Array): Find[] {
  const covered = Uint8Array.from(inCompany);
  for (const p of persons) covered.fill(1, p.start, p.end);
  const parts = new Set<string>();
  for (const p of persons) {
    if (p.unsure) continue;
    const words = text.slice(p.start, p.end).split(/[ \t]+/);
    if (words.length < 2) continue;
    if (!INITIAL.test(words[0])) parts.add(words[0]);
    const surname = words.slice(1).filter((w) => !INITIAL.test(w));
    if (surname.length > 0) parts.add(surname.join(" "));
  }
  if (parts.size === 0) return [];
  const { list: tokens, at } = words;
  const out: Find[] = [];
  for (const part of parts) {
    if (part.length < 3 || isNonNameWord(part)) continue;
    const partWords = part.split(" ");
    for (const i of at.get(partWords[0]) ?? []) {
      if (i + partWords.length > tokens.length || covered[tokens[i].start]) continue;
      let ok = true;
      for (let k = 1; k < partWords.length && ok; k++) ok = withoutPeriod(tokens[i + k].w) === partWords[k] && !covered[tokens[i + k].start];
      if (!ok) continue;
      const end = tokens[i + partWords.length - 1].end;
      covered.fill(1, tokens[i].start, end);
      out.push({ start: tokens[i].start, end, cls: "PERSON", kind: "person" });
    }
  }
  return out;
}

export function findNames(text: string): NameFinds {
  const tokens = new Tokens(text);
  const companies = findCompanies(text, tokens);
  return { companies, persons: findPersons(text, companies, tokens) };
}
