import { describe, expect, it } from "vitest";
import { chunkText } from "./chunkText";

const bounds = (text: string, size?: number, overlap?: number) =>
  chunkText(text, size, overlap).map((c) => [c.start, c.end]);

describe("chunkText", () => {
  it.each([
    ["exactly one window", "a".repeat(500), [[0, 500]]],
    ["one unit over, no white space: hard cut", "a".repeat(501), [[0, 500], [400, 501]]],
    ["line feed in the window's tail", "a".repeat(300) + "\n" + "b".repeat(300), [[0, 301], [201, 601]]],
    ["line feed exactly at the cut is taken", "a".repeat(500) + "\n" + "b".repeat(50), [[0, 501], [401, 551]]],
    ["empty text", "", []],
  ])("%s", (_name, text, expected) => {
    expect(bounds(text)).toEqual(expected);
  });

  it("cuts between words when no line feed lies in the tail", () => {
    const text = "abcdefghij ".repeat(60); // 660 units; 500 falls inside a word
    const chunks = chunkText(text);
    expect(chunks[0]).toMatchObject({ start: 0, end: 495 });
    expect(chunks[1].start).toBe(395);
  });

  it("ignores a line feed early in the window and keeps each chunk's slice", () => {
    const text = "a".repeat(100) + "\n" + "c ".repeat(300);
    const chunks = chunkText(text);
    expect(chunks[0].end).not.toBe(101);
    for (const c of chunks) expect(c.text).toBe(text.slice(c.start, c.end));
    expect(chunks[chunks.length - 1].end).toBe(text.length);
  });

  it("uses the residue window's 400-unit tail", () => {
    expect(bounds("a".repeat(599) + "\n" + "b".repeat(700), 900, 100)[0]).toEqual([0, 600]);
    // Too early for the line-feed rule; the word rule then backs up to just after it.
    expect(bounds("a".repeat(400) + "\n" + "b".repeat(700), 900, 100)[0]).toEqual([0, 401]);
    expect(bounds("a".repeat(400) + " " + "b".repeat(700), 900, 100)[0]).toEqual([0, 401]);
    expect(bounds("a".repeat(1500), 900, 100)).toEqual([[0, 900], [800, 1500]]);
  });

  // A short line or paragraph before a long unbroken run (a URL, base64, a row of emoji) used to be sent
  // again for every unit of its length, each window cut back to the same place.
  it.each([
    ["a paragraph, then a run with no white space", "Hello Mira Vos.\n" + "x".repeat(600), 500, 100],
    ["a line feed, then a run longer than the window", "a".repeat(300) + "\n" + "b".repeat(700), 500, 100],
    ["a long paragraph, then a run of emoji", "word ".repeat(80) + "\n" + "\u{1F600}".repeat(400), 500, 100],
    ["the residue window", "w ".repeat(300) + "z".repeat(1200), 900, 100],
  ])("every chunk ends past the one before: %s", (_name, text, size, overlap) => {
    const chunks = chunkText(text, size, overlap);
    for (let i = 1; i < chunks.length; i++) expect(chunks[i].end).toBeGreaterThan(chunks[i - 1].end);
    expect(chunks[chunks.length - 1].end).toBe(text.length);
    expect(chunks.length).toBeLessThanOrEqual(Math.ceil(text.length / (size - overlap)) + 1);
  });

  it("always advances, even when the overlap exceeds the chunk", () => {
    const chunks = chunkText("ab\ncd\nef", 3, 10);
    const starts = chunks.map((c) => c.start);
    expect(starts).toEqual([...starts].sort((a, b) => a - b));
    expect(new Set(starts).size).toBe(starts.length);
    expect(chunks[chunks.length - 1].end).toBe(8);
  });
});

// A String whose reads are counted: each character any method looks at costs one. An access path the
// harness does not know throws, so no read can go uncounted.
function countedText(s: string): { text: string; reads: () => number } {
  let reads = 0;
  const scan = (from: number, step: 1 | -1, ch: string): number => {
    for (let i = from; i >= 0 && i < s.length; i += step) {
      reads += 1;
      if (s[i] === ch) return i;
    }
    return -1;
  };
  const methods: Record<string, (...args: never[]) => unknown> = {
    charCodeAt: (i: number) => ((reads += 1), s.charCodeAt(i)),
    codePointAt: (i: number) => ((reads += 1), s.codePointAt(i)),
    slice: (a: number, b?: number) => ((reads += Math.max(0, (b ?? s.length) - a)), s.slice(a, b)),
    lastIndexOf: (ch: string, from?: number) => scan(Math.min(from ?? s.length - 1, s.length - 1), -1, ch),
    indexOf: (ch: string, from?: number) => scan(Math.max(from ?? 0, 0), 1, ch),
  };
  const proxy = new Proxy(new String(s), {
    get(_target, key) {
      if (key === "length") return s.length;
      if (typeof key === "string" && /^\d+$/.test(key)) {
        reads += 1;
        return s[Number(key)];
      }
      if (typeof key === "string" && key in methods) return methods[key];
      throw new Error(`uncounted read of the text: ${String(key)}`);
    },
  });
  return { text: proxy as unknown as string, reads: () => reads };
}

describe("chunkText on long texts", () => {
  // Regression: the line-feed search ran back to the start of the text for every window, so 4 MiB
  // without line feeds took 18 s. The work must grow with the text, not with its square.
  it.each([
    ["words without line feeds", "lorem ipsum dolor sit amet ".repeat(8000)],
    ["one long word", "x".repeat(200_000)],
    ["a line feed far back", "\n" + "abcdefghi ".repeat(20_000)],
  ])("reads each character a bounded number of times: %s", (_name, s) => {
    const counted = countedText(s);
    const chunks = chunkText(counted.text);
    expect(chunks[chunks.length - 1].end).toBe(s.length);
    expect(counted.reads()).toBeLessThan(8 * s.length);
  });
});

describe("chunkText and surrogate pairs", () => {
  const isHigh = (c: number) => c >= 0xd800 && c <= 0xdbff;
  const isLow = (c: number) => c >= 0xdc00 && c <= 0xdfff;
  const splits = (t: string, at: number) => at > 0 && at < t.length && isHigh(t.charCodeAt(at - 1)) && isLow(t.charCodeAt(at));

  // Regression: a hard cut or an overlap start at an odd offset split an emoji, so a chunk began with
  // a lone low surrogate (and the one before ended with a lone high one).
  it.each<[string, string, number, number]>([
    ["emoji without white space, odd offset", "a" + "😀".repeat(700), 500, 100],
    ["emoji words", ("Mira😀Vos" + "😀".repeat(40) + " ").repeat(60), 500, 100],
    ["residue windows", "b" + "👩‍💼".repeat(600), 900, 100],
    ["a window of one unit", "😀x😀😀", 1, 0],
    ["an overlap past the chunk", "x😀😀😀😀😀", 3, 10],
  ])("%s", (_name, text, size, overlap) => {
    const chunks = chunkText(text, size, overlap);
    expect(chunks[0].start).toBe(0);
    expect(chunks[chunks.length - 1].end).toBe(text.length);
    chunks.forEach((c, i) => {
      expect(splits(text, c.start), `chunk ${i} starts inside a pair`).toBe(false);
      expect(splits(text, c.end), `chunk ${i} ends inside a pair`).toBe(false);
      expect(c.text).toBe(text.slice(c.start, c.end));
      if (i > 0) {
        expect(c.start).toBeGreaterThan(chunks[i - 1].start);
        expect(c.start).toBeLessThanOrEqual(chunks[i - 1].end);
      }
    });
  });
});
