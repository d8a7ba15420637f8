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

  it("always advances, even when the overlap exceeds the chunk", () => {
    const chunks = chunkText("ab\ncd\nef", 3, 10);
    const starts = chunks.map((c) => c.start);
    expect(starts).toEqual([...starts].sort((a, b) => a - b));
    expect(new Set(starts).size).toBe(starts.length);
    expect(chunks[chunks.length - 1].end).toBe(8);
  });
});
