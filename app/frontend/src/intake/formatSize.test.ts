import { describe, expect, it } from "vitest";
import { formatSize } from "./formatSize";

describe("formatSize", () => {
  it.each([
    [0, "0 bytes"],
    [1, "1 byte"],
    [162, "162 bytes"],
    [1023, "1023 bytes"],
    [1024, "1 KB"],
    [1535, "1 KB"],
    [1536, "2 KB"],
    [10 * 1024, "10 KB"],
    [1_048_575, "1024 KB"],
    [1_048_576, "1.0 MB"],
    [1_153_433, "1.1 MB"],
    [1_310_720, "1.3 MB"],
    [1_258_291, "1.2 MB"],
    [3 * 1024 ** 3, "3072.0 MB"],
  ])("%i bytes → %s", (size, label) => {
    expect(formatSize(size)).toBe(label);
  });
});
