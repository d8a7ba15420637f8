import { describe, expect, it } from "vitest";
import { decodeText } from "./decodeText";

const bytes = (...b: number[]) => new Uint8Array(b);

describe("decodeText", () => {
  it.each([
    ["UTF-8 without mark", bytes(0x48, 0xc3, 0xa9), "Hé"],
    ["UTF-8 mark skipped", bytes(0xef, 0xbb, 0xbf, 0x48, 0xc3, 0xa9), "Hé"],
    ["second UTF-8 mark kept", bytes(0xef, 0xbb, 0xbf, 0xef, 0xbb, 0xbf, 0x41), "\uFEFFA"],
    ["UTF-16LE mark", bytes(0xff, 0xfe, 0x48, 0x00, 0xe9, 0x00), "Hé"],
    ["UTF-16BE mark", bytes(0xfe, 0xff, 0x00, 0x48, 0x00, 0xe9), "Hé"],
    ["UTF-16LE surrogate pair", bytes(0xff, 0xfe, 0x3d, 0xd8, 0x00, 0xde), "😀"],
    ["empty", bytes(), ""],
    ["only a mark", bytes(0xef, 0xbb, 0xbf), ""],
    ["line endings kept", bytes(0x61, 0x0d, 0x0a, 0x62, 0x0d, 0x63), "a\r\nb\rc"],
    // Without a mark there is no sniffing: UTF-16 bytes read as UTF-8 keep their zero bytes.
    ["UTF-16 without mark is UTF-8", bytes(0x41, 0x00), "A\u0000"],
  ])("%s", (_label, input, expected) => {
    expect(decodeText(input)).toBe(expected);
  });

  it.each([
    ["lone continuation byte", bytes(0x41, 0x80, 0x42), "A\uFFFDB"],
    ["truncated sequence at end", bytes(0x41, 0xf0, 0x9f, 0x98), "A\uFFFD"],
    ["invalid lead then ASCII", bytes(0xc3, 0x28), "\uFFFD("],
    ["Latin-1 é", bytes(0x63, 0x61, 0x66, 0xe9), "caf\uFFFD"],
    ["overlong encoding", bytes(0xc0, 0xaf), "\uFFFD\uFFFD"],
    ["odd trailing byte in UTF-16LE", bytes(0xff, 0xfe, 0x41, 0x00, 0x42), "A\uFFFD"],
    ["odd trailing byte in UTF-16BE", bytes(0xfe, 0xff, 0x00, 0x41, 0x42), "A\uFFFD"],
    ["lone surrogate in UTF-16LE", bytes(0xff, 0xfe, 0x00, 0xd8, 0x41, 0x00), "\uFFFDA"],
  ])("replaces malformed input: %s", (_label, input, expected) => {
    expect(decodeText(input)).toBe(expected);
  });
});
