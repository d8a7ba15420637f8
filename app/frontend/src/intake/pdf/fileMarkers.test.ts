import { describe, expect, it } from "vitest";
import { countFileMarkers } from "./fileMarkers";

const bytes = (text: string) => Uint8Array.from(text, (char) => char.charCodeAt(0));

describe("countFileMarkers", () => {
  it.each<[string, string, number, number]>([
    ["one header, one marker", "%PDF-1.7\nbody\n%%EOF\n", 1, 1],
    ["a header needs digit, dot, digit", "%PDF-1 %PDF-1.x %PDF-.7 %PDF-17", 0, 0],
    ["headers anywhere in the file", "%PDF-1.4 junk %PDF-2.0", 2, 0],
    ["adjacent markers count apart", "%%EOF%%EOF", 0, 2],
    ["a marker after a stray percent sign", "%%%EOF", 0, 1],
    ["high bytes are single characters", "\u00ff%PDF-1.7\u00e9%%EOF", 1, 1],
    ["a marker cut short at the end", "%PDF-1.7 %%EO", 1, 0],
    ["a header cut short at the end", "%PDF-1.", 0, 0],
  ])("%s", (_name, text, headers, eofMarkers) => {
    expect(countFileMarkers(bytes(text))).toEqual({ headers, eofMarkers });
  });
});
