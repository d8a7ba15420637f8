import { describe, expect, it } from "vitest";
import { garbleRatio } from "./garbleRatio";

describe("garbleRatio", () => {
  it.each<[string, string, number]>([
    ["empty text", "", 0],
    ["plain letters", "Margaret", 0],
    ["replacement character", "a\uFFFDcd", 0.25],
    ["first private-use code point", "\uE000abc", 0.25],
    ["last private-use code point", "\uF8FF", 1],
    ["just past the private-use range", "\uF900\uDFFF", 0],
    ["tab, line feed and carriage return are allowed", "\t\n\r ", 0],
    ["other controls count", "\u0000\u001Fab", 0.5],
    ["DEL is not below U+0020", "\u007F", 0],
    ["supplementary private use is not counted", "\u{F0000}", 0],
    ["code points counted, UTF-16 units divide", "😀\uE000", 1 / 3],
  ])("%s", (_name, text, expected) => {
    expect(garbleRatio(text)).toBeCloseTo(expected, 12);
  });
});
