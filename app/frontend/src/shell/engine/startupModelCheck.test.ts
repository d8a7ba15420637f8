import { describe, expect, it } from "vitest";
import { rememberModelCheck, startupModelCheck } from "./startupModelCheck";

describe("the kept start-up model check", () => {
  it.each([
    ["a found file", { found: true, path: "/m.gguf", verdict: { state: "unchecked" }, searched: ["/m.gguf"] }, { found: true, path: "/m.gguf" }],
    ["a missing file", { found: false, path: null, verdict: { state: "unchecked" }, searched: [] }, { found: false, path: null }],
    // A failed call (null) or a malformed answer replaces an earlier answer: a Retry's result stands alone.
    ["no answer", null, null],
    ["a malformed answer", { path: "/m.gguf" }, null],
  ])("keeps %s", (_, answer, expected) => {
    rememberModelCheck({ found: true, path: "/earlier.gguf", verdict: { state: "unchecked" }, searched: [] });
    rememberModelCheck(answer);
    if (expected === null) expect(startupModelCheck()).toBeNull();
    else expect(startupModelCheck()).toMatchObject(expected);
  });
});
