// The window itself: its shape, what the page may touch, and what it keeps between runs.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { AppWindow, perTestWindows, repoRoot, until } from "./harness.ts";

const current = perTestWindows();
const openWindow = current.open.bind(current);





describe("the window", () => {
  it("opens at its size with its title on the embedded page", async () => {
    const w = await openWindow();
    expect(await w.session.windowRect()).toMatchObject({ width: 1480, height: 940 });
    expect(await w.session.execute("return location.href")).toBe("velmora://app/index.html");
    const titled = execFileSync("xdotool", ["search", "--onlyvisible", "--name", "^Velmora Redact — local document redaction$"], {
      encoding: "utf8",
    });
    expect(titled.trim().split("\n")).toHaveLength(1);
  });

  it("serves every kind of the interface's files whole, with its type and the security policy", async () => {
    // The files the test build embedded (the suite builds them for it), else the interface's own build.
    const dist = process.env.VELMO_WINDOW_DIST ?? join(repoRoot, "app/frontend/dist");
    const files: string[] = [];
    const walk = (dir: string) =>
      readdirSync(dir, { withFileTypes: true }).forEach((e) =>
        e.isDirectory() ? walk(join(dir, e.name)) : files.push(join(dir, e.name)),
      );
    walk(dist);
    const types: Record<string, string> = {
      html: "text/html", js: "text/javascript", mjs: "text/javascript", css: "text/css", svg: "image/svg+xml",
      woff2: "font/woff2", ttf: "font/ttf", pfb: "application/x-font-type1", bcmap: "application/octet-stream",
      json: "application/json",
    };
    // One file of each kind the build produced.
    const picked = new Map<string, string>();
    for (const f of files.sort()) {
      const ext = f.slice(f.lastIndexOf(".") + 1);
      if (ext in types && !picked.has(ext)) picked.set(ext, f);
    }
    expect(picked.has("html")).toBe(true);

    const w = await openWindow();
    for (const [ext, file] of picked) {
      const url = "/" + relative(dist, file).split("\\").join("/");
      const got = await w.session.executeAsync<{ status: number; type: string; csp: string; size: number }>(
        `const [url, done] = arguments;
         fetch(url).then(async (r) => done({ status: r.status, type: (r.headers.get("content-type") ?? "").split(";")[0],
           csp: r.headers.get("content-security-policy"), size: (await r.arrayBuffer()).byteLength }));`,
        [url],
      );
      expect(got, url).toEqual({
        status: 200,
        type: types[ext],
        csp: expect.stringContaining("connect-src 'self'"),
        size: statSync(file).size,
      });
    }
    const missing = await w.session.executeAsync<number>(
      "const done = arguments[0]; fetch('/no/such/file.js').then((r) => done(r.status));",
    );
    expect(missing).toBe(404);
  });

  it("keeps the page's local storage from one run to the next", async () => {
    const first = await openWindow();
    await first.session.execute("localStorage.setItem('velmora-red.protected-terms', '[\"Acme\"]')");
    await first.closeWindowAndWait();
    await first.close();

    const second = await openWindow();
    expect(await second.session.execute("return localStorage.getItem('velmora-red.protected-terms')")).toBe('["Acme"]');
  });

  it("blocks the page's own connections, even to the engine port", async () => {
    const w = await openWindow();
    const outcome = await w.session.executeAsync<{ blocked: string | null; fetched: string }>(`
      const done = arguments[arguments.length - 1];
      let blocked = null;
      document.addEventListener("securitypolicyviolation", (e) => { blocked = e.effectiveDirective; });
      fetch("http://127.0.0.1:49331/health", { mode: "no-cors" })
        .then(() => "answered", (e) => "refused: " + e)
        .then((fetched) => setTimeout(() => done({ blocked, fetched }), 0));
    `);
    expect(outcome.blocked).toBe("connect-src");
    expect(outcome.fetched).toMatch(/^refused/);
  });

  it("opens no second window", async () => {
    const w = await openWindow();
    expect(await w.session.execute("return window.open('velmora://app/index.html') === null")).toBe(true);
    expect(await w.session.call("GET", "/window/handles")).toHaveLength(1);
  });
});

describe("file commands through the bridge", () => {
  const never = (name: string) => join(current.home.files, name);

  // Opens the save dialog from the page, answers it with one key as the user would, and
  // returns the dialog's reply.
  async function answerSaveDialog(w: AppWindow, proposed: string, key: string): Promise<unknown> {
    const title = "Save redacted text";
    await w.session.execute(
      `window.__dialog = undefined;
       window.webkit.messageHandlers.velmora
         .postMessage({ cmd: "dialog_save", args: { defaultPath: arguments[0], title: arguments[1] } })
         .then((text) => { window.__dialog = JSON.parse(text); });`,
      [proposed, title],
    );
    const id = await until("the save dialog to appear", async () => {
      try {
        return execFileSync("xdotool", ["search", "--onlyvisible", "--name", `^${title}$`], { encoding: "utf8" })
          .trim()
          .split("\n")[0];
      } catch {
        return undefined;
      }
    });
    execFileSync("xdotool", ["windowfocus", "--sync", id]);
    execFileSync("xdotool", ["key", "--window", id, key]);
    return until("the dialog's reply", () => w.session.execute("return window.__dialog ?? undefined").then((r) => r ?? undefined));
  }

  it("writes only where the user chose in the save dialog", async () => {
    const w = await openWindow();
    const chosen = join(current.home.files, "letter.redacted.txt");
    expect(await answerSaveDialog(w, chosen, "Return")).toEqual({ ok: true, value: chosen });

    const contents = "Dear [Person1],\nline two — kept as written\n";
    expect(await w.bridge("write_text_file", { path: chosen, contents })).toEqual({ ok: true, value: null });
    expect(readFileSync(chosen, "utf8")).toBe(contents);

    // Choosing one file opens no other: a neighbour in the same folder stays refused.
    const neighbour = join(current.home.files, "letter.key.txt");
    expect(await w.bridge("write_text_file", { path: neighbour, contents })).toMatchObject({ ok: false });
    expect(existsSync(neighbour)).toBe(false);
  });

  it("answers null when the user cancels the save dialog, and the path stays refused", async () => {
    const w = await openWindow();
    const proposed = join(current.home.files, "cancelled.txt");
    expect(await answerSaveDialog(w, proposed, "Escape")).toEqual({ ok: true, value: null });
    expect(await w.bridge("write_text_file", { path: proposed, contents: "x" })).toMatchObject({ ok: false });
    expect(existsSync(proposed)).toBe(false);
  });

  it.each([
    ["write_text_file", "write", (p: string) => ({ path: p, contents: "secret" })],
    ["write_binary_file", "write", (p: string) => ({ path: p, bytes: [1, 2, 3] })],
    ["save_upload", "write", (p: string) => ({ path: p })],
    ["read_text_file", "read", (p: string) => ({ path: p })],
  ])("%s refuses a path never chosen in the save dialog", async (cmd, verb, args) => {
    const w = await openWindow();
    const path = never(`not-chosen-${cmd}.txt`);
    if (verb === "read") writeFileSync(path, "kept private");
    const reply = await w.bridge(cmd, args(path));
    expect(reply.ok).toBe(false);
    expect((reply as { error: string }).error.startsWith(`${verb} ${path}: `)).toBe(true);
    if (verb === "write") expect(existsSync(path)).toBe(false);
  });
});
