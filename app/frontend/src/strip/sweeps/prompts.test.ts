import { describe, expect, it } from "vitest";
import { RESIDUE_PROMPT, SPAN_PROMPT, residueUserMessage, spanUserMessage } from "./prompts";

describe("sweep prompts", () => {
  it("wide sweep: twelve lines, class names padded to eight before the hyphen", () => {
    const lines = SPAN_PROMPT.split("\n");
    expect(lines).toHaveLength(12);
    expect(SPAN_PROMPT.endsWith("\n")).toBe(false);
    expect(lines.slice(1, 8).map((l) => l.slice(0, 11))).toEqual([
      "  PERSON  -",
      "  COMPANY -",
      "  BRAND   -",
      "  ADDRESS -",
      "  EMAIL   -",
      "  PHONE   -",
      "  ID      -",
    ]);
    expect(lines[0]).toBe(
      "You extract identifying spans from a chunk of a business document. List EVERY span that reveals who the document is about:",
    );
    expect(lines[9]).toBe(
      "Do not list generic words, defined role terms (the Company, the Agreement, the Members), place names on their own, dates, or money amounts. List each distinct name once even if it repeats.",
    );
    expect(lines[11]).toBe("Output only the list, nothing else.");
  });

  it("residue sweep: ten lines, five padded class lines", () => {
    const lines = RESIDUE_PROMPT.split("\n");
    expect(lines).toHaveLength(10);
    expect(lines.slice(1, 6).map((l) => l.slice(0, 11))).toEqual([
      "  PHONE   -",
      "  ID      -",
      "  ADDRESS -",
      "  EMAIL   -",
      "  URL     -",
    ]);
    expect(lines[8]).toBe("If nothing remains, output exactly: NONE");
  });

  it("user messages put the chunk after a heading line", () => {
    expect(spanUserMessage("Mira Vos")).toBe("TEXT CHUNK:\nMira Vos");
    expect(residueUserMessage("[Person1] called")).toBe("DOCUMENT (already partially masked):\n[Person1] called");
  });
});
