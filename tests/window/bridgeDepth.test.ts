// A message of any shape gets an answer in the real window: nested past the bridge's limit (deeper
// than WebKit itself can carry, too), sharing its parts, or running in a circle.
import { describe, expect, it } from "vitest";
import { perTestWindows } from "./harness.ts";

const windows = perTestWindows();
const TOO_DEEP = { ok: false, error: "bridge: a message may nest no more than 64 levels" };

type Outcome = { text?: string; rejected?: string; unsettled?: true; ms?: number };

/** A script posting the message `build` makes in the page straight to the handler; it waits up to 10 s. */
const post = (build: string) => `const [done] = arguments;
  const message = (() => { ${build} })();
  const started = performance.now();
  const timer = setTimeout(() => done({ unsettled: true }), 10000);
  const settle = (outcome) => { clearTimeout(timer); done({ ...outcome, ms: performance.now() - started }); };
  try {
    window.webkit.messageHandlers.velmora.postMessage(message)
      .then((text) => settle({ text }), (e) => settle({ rejected: String(e) }));
  } catch (e) { settle({ rejected: String(e) }); }`;

const nested = (depth: number) =>
  `let v = {}; for (let i = 3; i < ${depth}; i++) v = { a: v }; return { cmd: "server_status", args: { deep: v } };`;

describe("the bridge answers every message", () => {
  it.each<[string, string]>([
    ["100,000 levels deep", nested(100_000)],
    ["1,000 levels deep", nested(1_000)],
    ["one level past the limit", nested(65)],
    ["70 levels that share every part", `let v = {}; for (let i = 0; i < 70; i++) v = { a: v, b: v }; return { cmd: "server_status", args: { v } };`],
    ["in a circle", `const args = {}; args.self = args; return { cmd: "server_status", args };`],
  ])("a message %s settles with the reason", async (_, build) => {
    const w = await windows.open();
    const out = await w.session.executeAsync<Outcome>(post(build), []);
    expect(out.unsettled).toBeUndefined();
    expect(JSON.parse(out.text!)).toEqual(TOO_DEEP);

    // The bridge answers on, and the window lives.
    const after = await w.bridge("server_status");
    expect(after.ok).toBe(true);
    expect(w.windowPids()).toHaveLength(1);
  }, 60_000);

  it("a message at the limit reaches its command", async () => {
    const w = await windows.open();
    const out = await w.session.executeAsync<Outcome>(post(nested(64)), []);
    expect(JSON.parse(out.text!).ok).toBe(true);
    const over = await w.session.executeAsync<Outcome>(
      post(`let v = "x"; for (let i = 3; i < 64; i++) v = [v]; return { cmd: "complete_local", args: { system: v, user: "u" } };`),
      [],
    );
    expect(JSON.parse(over.text!)).toEqual({ ok: false, error: "invalid args `system` for command `complete_local`: expected a string, got an array" });
  }, 60_000);
});
