import { describe, expect, it } from "vitest";
import { copyText, type CopyDeps } from "./copyText";

function deps(clipboard: "works" | "refuses" | "absent", fallback: "works" | "throws") {
  const seen: string[] = [];
  const made: CopyDeps = {
    clipboard:
      clipboard === "absent"
        ? null
        : {
            writeText: async (text) => {
              if (clipboard === "refuses") throw new DOMException("Write permission denied.", "NotAllowedError");
              seen.push(`clipboard:${text}`);
            },
          },
    fallback: (text) => {
      if (fallback === "throws") throw new Error("execCommand is not available");
      seen.push(`command:${text}`);
    },
  };
  return { made, seen };
}

describe("copyText", () => {
  it.each<[string, "works" | "refuses" | "absent", string[]]>([
    ["the clipboard takes it", "works", ["clipboard:[Person1] met"]],
    ["a refused clipboard falls back to the copy command", "refuses", ["command:[Person1] met"]],
    ["a page without a clipboard uses the copy command", "absent", ["command:[Person1] met"]],
  ])("%s", async (_, clipboard, expected) => {
    const { made, seen } = deps(clipboard, "works");
    await expect(copyText("[Person1] met", made)).resolves.toBeUndefined();
    expect(seen).toEqual(expected);
  });

  it("rejects when the fallback fails too", async () => {
    const { made } = deps("refuses", "throws");
    await expect(copyText("x", made)).rejects.toThrow("execCommand is not available");
  });
});
