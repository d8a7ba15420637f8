// The engine as the window starts it: through the bridge, outliving the window, adopted next run.
import { describe, expect, it } from "vitest";
import { readlinkSync } from "node:fs";
import { AppWindow, alive, commandLine, engineHealth, enginesOn, perTestWindows, until } from "./harness.ts";

const current = perTestWindows();
const openWindow = current.open.bind(current);



async function waitHealthy(w: AppWindow): Promise<any> {
  return until(
    "server_status to report a healthy engine",
    async () => {
      const r = await w.bridge("server_status");
      return r.ok && r.value.healthy ? r.value : undefined;
    },
    60_000,
  );
}



describe("engine started from the window", () => {
  it("verifies the model, starts the stand-in, and leaves it answering after the window closes", async () => {
    const first = await openWindow({ VELMO_FAKE_LOAD_MS: "1500" });

    const check = await first.bridge("model_check", { verify: false });
    expect(check).toMatchObject({ ok: true, value: { found: true, path: current.home.modelPath } });

    const started = await first.bridge("server_start");
    expect(started).toMatchObject({ ok: true, value: { running: true, adopted: false, model: { state: "verified" } } });
    expect(await waitHealthy(first)).toMatchObject({ running: true, healthy: true, adopted: false });

    const [engine] = enginesOn(current.home.modelPath);
    expect(engine).toBeGreaterThan(0);
    // Started on the file the host hashed, handed over open, not on a name that could be swapped.
    expect(commandLine(engine)).toContain("/proc/self/fd/3");
    expect(readlinkSync(`/proc/${engine}/fd/3`)).toBe(current.home.modelPath);
    const [windowPid] = first.windowPids();
    expect(windowPid).toBeGreaterThan(0);

    await first.session.closeWindow();
    await until("the window's process to end", async () => (alive(windowPid) ? undefined : true));

    expect(alive(engine)).toBe(true);
    expect(await engineHealth()).toBe(200);

    // The next run finds it on the port and takes it as an adopted engine.
    const second = await openWindow();
    const status = await second.bridge("server_start");
    expect(status).toMatchObject({ ok: true, value: { running: false, healthy: true, adopted: true } });
  });

  it("refuses a model that does not match the pin, starting nothing", async () => {
    const { writeFileSync } = await import("node:fs");
    writeFileSync(current.home.modelPath, "a different file of the right name\n");
    const w = await openWindow();

    const started = await w.bridge("server_start");
    expect(started.ok).toBe(false);
    expect(started).toMatchObject({ error: { kind: "refused", verdict: { state: "mismatch" } } });
    expect(enginesOn(current.home.modelPath)).toEqual([]);
  });
});

describe("a long command", () => {
  it("leaves the window answering while it is pending, and later commands wait their turn", async () => {
    const w = await openWindow({ VELMO_FAKE_FAULT: "slow:12000" });
    expect(await w.bridge("server_start")).toMatchObject({ ok: true });
    await waitHealthy(w);

    // Post a completion and, behind it, a status; note the order in which they settle.
    await w.session.execute(`
      window.__settled = [];
      const post = (cmd, args) => window.webkit.messageHandlers.velmora.postMessage({ cmd, args })
        .then((text) => { window.__settled.push({ cmd, reply: JSON.parse(text) }); });
      post("complete_local", { system: "Answer with a JSON array.", user: "Find names in: nothing here." });
      post("server_status", {});
    `);

    // The window answers WebDriver while the completion is still pending.
    const rect = await w.session.windowRect();
    expect(rect).toMatchObject({ width: 1480, height: 940 });
    expect((await w.session.screenshot()).length).toBeGreaterThan(100);
    expect(await w.session.execute("return window.__settled.length")).toBe(0);

    const settled = await until(
      "both commands to settle",
      async () => {
        const s = await w.session.execute<any[]>("return window.__settled");
        return s.length === 2 ? s : undefined;
      },
      60_000,
    );
    expect(settled.map((s) => s.cmd)).toEqual(["complete_local", "server_status"]);
    expect(settled[0].reply).toEqual({ ok: true, value: "NONE" });
    expect(settled[1].reply).toMatchObject({ ok: true, value: { healthy: true } });
  });
});

describe("a page string with a lone surrogate", () => {
  it("reaches its command with U+FFFD in its place", async () => {
    // The stand-in answers with the request body the host sent it.
    const w = await openWindow({ VELMO_FAKE_FAULT: "echo" });
    expect(await w.bridge("server_start")).toMatchObject({ ok: true });
    await waitHealthy(w);

    // Built in the page itself: a text cut between the two halves of an emoji, as a model chunk can be.
    const reply = await w.session.executeAsync<string>(
      `const done = arguments[0];
       const cut = "Party 🎉🎉".slice(0, -1);
       window.webkit.messageHandlers.velmora.postMessage({ cmd: "complete_local", args: { system: "s", user: cut + " ends | \\udc89 starts" } })
         .then(done, (e) => done("rejected: " + e));`,
    );
    const answer = JSON.parse(reply);
    expect(answer.ok, reply).toBe(true);
    expect(JSON.parse(answer.value).messages[1].content).toBe("Party 🎉\uFFFD ends | \uFFFD starts");
  });
});
