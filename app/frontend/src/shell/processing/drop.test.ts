import { describe, expect, it } from "vitest";
import { takeDrop } from "./drop";

function run(walk: () => Promise<{ files: string[]; failures: string[] }>) {
  const toasts: string[] = [];
  const batches: string[][] = [];
  const done = takeDrop(walk, async (files) => void batches.push(files), (m) => toasts.push(m), "en-GB");
  return done.then(() => ({ toasts, batches }));
}

describe("takeDrop", () => {
  it("reports unreadable entries once and still processes the readable files as one batch", async () => {
    const out = await run(async () => ({ files: ["a.txt", "b.pdf"], failures: ["x.txt", "old/", "y.md", "z.md"] }));
    expect(out.toasts).toEqual(["4 item(s) couldn’t be read from the drop: x.txt, old/, y.md…"]);
    expect(out.batches).toEqual([["a.txt", "b.pdf"]]);
  });

  it("a walk that fails adds nothing and says why", async () => {
    const out = await run(() => Promise.reject(new Error("permission denied")));
    expect(out).toEqual({ toasts: ["That drop couldn’t be read: permission denied"], batches: [] });
  });

  it("an empty drop does nothing", async () => {
    expect(await run(async () => ({ files: [], failures: [] }))).toEqual({ toasts: [], batches: [] });
  });
});
