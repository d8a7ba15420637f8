// A first-time user's path in the real window: from “Model not found” to the first-run screen in one
// click, the model file chosen in the native open dialog, hashed with its progress shown, put in the
// models folder and the engine started; a wrong file refused in the gate's words with nothing
// copied; a file the host could not take back out of the models folder named, never denied; a
// build whose pin was never set saying so; and a window that fits a small screen.
import { execFileSync, spawn } from "node:child_process";
import { closeSync, mkdirSync, openSync, readFileSync, readdirSync, rmSync, statfsSync, writeFileSync, ftruncateSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it, onTestFinished } from "vitest";
import { FAKE_MODEL_CONTENT, FAKE_MODEL_FILE } from "./fake-model.mjs";
import { AppWindow, killAndWait, perTestWindows, repoRoot, sleep, until } from "./harness.ts";

const current = perTestWindows();
const openWindow = current.open.bind(current);

const NOPIN_BINARY = process.env.VELMO_WINDOW_NOPIN_BINARY;
const DIALOG_TITLE = "Choose the model file";

function xdotool(...args: string[]): string {
  return execFileSync("xdotool", args, { encoding: "utf8" });
}

/** Answers the open-model dialog by typing `path` into its location field, as a user may. */
async function answerOpenDialog(path: string): Promise<void> {
  const id = await until(`the dialog “${DIALOG_TITLE}” to appear`, async () => {
    try {
      return xdotool("search", "--onlyvisible", "--name", `^${DIALOG_TITLE}$`).trim().split("\n")[0] || undefined;
    } catch {
      return undefined;
    }
  });
  const closed = () => {
    try {
      xdotool("search", "--onlyvisible", "--name", `^${DIALOG_TITLE}$`);
      return false;
    } catch {
      return true;
    }
  };
  // Keys sent while the dialog is still settling are lost, so a user's retry is allowed.
  for (let attempt = 0; attempt < 3 && !closed(); attempt++) {
    await sleep(800);
    xdotool("windowfocus", "--sync", id);
    // Ctrl+L opens the dialog's location field; the path typed there is opened with Return.
    xdotool("key", "--clearmodifiers", "ctrl+l");
    xdotool("key", "--clearmodifiers", "ctrl+a");
    xdotool("type", "--delay", "20", path);
    await sleep(500);
    xdotool("key", "Return");
    for (let i = 0; i < 25 && !closed(); i++) await sleep(200);
  }
  expect(closed(), `the dialog “${DIALOG_TITLE}” to close`).toBe(true);
}

function modelsFolder(): string {
  return join(current.home.dataHome, "Velmora Redact", "models");
}

/** Saves what the window shows, once the page has painted its latest change. */
async function saveScreenshot(w: AppWindow, name: string): Promise<void> {
  const out = join(repoRoot, "test-results");
  mkdirSync(out, { recursive: true });
  await w.session.executeAsync("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));");
  await sleep(300);
  writeFileSync(join(out, name), Buffer.from(await w.session.screenshot(), "base64"));
}

function text(w: AppWindow, selector: string): Promise<string | null> {
  return w.session.execute<string | null>("return document.querySelector(arguments[0])?.textContent ?? null", [selector]);
}

/** The centre of the first element matching `selector`, and whether it lies inside the viewport. */
function placement(w: AppWindow, selector: string) {
  return w.session.execute<{ x: number; y: number; inside: boolean } | null>(
    `const e = document.querySelector(arguments[0]); if (!e) return null;
     const r = e.getBoundingClientRect();
     const x = r.left + r.width / 2, y = r.top + r.height / 2;
     return { x, y, inside: r.width > 0 && r.height > 0 && x >= 0 && y >= 0 && x <= innerWidth && y <= innerHeight };`,
    [selector],
  );
}

/** Compiles `source` into a shared object in `folder` for LD_PRELOAD; answers its path. */
function buildShim(folder: string, source: string): string {
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "shim.c"), source, "utf8");
  const object = join(folder, "shim.so");
  execFileSync("cc", ["-shared", "-fPIC", "-o", object, join(folder, "shim.c"), "-ldl"]);
  return object;
}

async function openSetupFromTheQueueNote(w: AppWindow): Promise<void> {
  // The way forward sits where the message is: in the queue screen's note and on the rail.
  expect(await placement(w, ".rail-setup")).toMatchObject({ inside: true });
  await w.clickButton("Set up the model…");
  await until("the first-run screen", async () => ((await text(w, "h1.setup-title")) === "First-run setup" ? true : undefined));
}

describe("the model file chosen on the first-run screen", () => {
  it("goes from “Model not found” to a running engine: chosen, hashed, linked into the models folder", async () => {
    // The user has the file, but in Downloads, not in a models folder.
    rmSync(current.home.modelPath);
    const downloaded = join(current.home.files, "Downloads", "gemma from the release page.gguf");
    mkdirSync(join(current.home.files, "Downloads"));
    writeFileSync(downloaded, FAKE_MODEL_CONTENT, "utf8");

    const w = await openWindow();
    await w.waitForRail("Model not found");
    await saveScreenshot(w, "first-run-1-model-not-found.png");
    await openSetupFromTheQueueNote(w);
    // On Linux there is no Windows install note.
    expect(await w.session.execute("return document.body.textContent")).not.toContain("Windows protected your PC");
    // The app fetches no model; the screen says where the file comes from instead.
    expect(await text(w, ".setup-bring")).toBe(
      "The app never downloads the model: you fetch the file yourself, and “Choose the model file…” above brings it in.",
    );
    await saveScreenshot(w, "first-run-2-setup.png");

    await w.clickButton("Choose the model file…");
    await answerOpenDialog(downloaded);
    await until("the import's outcome", async () => ((await text(w, ".model-import-done")) !== null ? true : undefined), 60_000);
    expect(await text(w, ".model-import-done")).toBe(
      `✓ The model is in place at ${join(modelsFolder(), FAKE_MODEL_FILE)} — the engine is starting.`,
    );
    await w.waitForRail("Engine ready · 127.0.0.1");
    await saveScreenshot(w, "first-run-3-model-in-place.png");

    expect(readdirSync(modelsFolder())).toEqual([FAKE_MODEL_FILE]);
    expect(readFileSync(join(modelsFolder(), FAKE_MODEL_FILE), "utf8")).toBe(FAKE_MODEL_CONTENT);
    expect(readFileSync(downloaded, "utf8")).toBe(FAKE_MODEL_CONTENT);
    // With the model in place, the way to the first-run screen leaves the rail.
    expect(await placement(w, ".rail-setup")).toBeNull();
  });

  it("hashes a large wrong file with its progress shown, then refuses it in the gate's words and copies nothing", async () => {
    rmSync(current.home.modelPath);
    // A sparse 3 GB file: as large as the real model, written in no time.
    const wrong = join(current.home.files, "not-the-model.gguf");
    const fd = openSync(wrong, "w");
    ftruncateSync(fd, 3_000_000_000);
    closeSync(fd);

    const w = await openWindow();
    await w.waitForRail("Model not found");
    await openSetupFromTheQueueNote(w);
    await w.clickButton("Choose the model file…");
    await answerOpenDialog(wrong);

    // The bar moves while the host hashes.
    const seen = new Set<number>();
    const failed = await until(
      "the refusal",
      async () => {
        const bar = await w.session.execute<string | null>(
          "return document.querySelector('.model-import-bar')?.getAttribute('aria-valuenow') ?? null",
        );
        if (bar !== null && !seen.has(Number(bar))) {
          seen.add(Number(bar));
          if (Number(bar) > 0 && Number(bar) < 100 && seen.size <= 3) await saveScreenshot(w, "first-run-4-hashing.png");
        }
        return (await text(w, ".model-import-failed")) ?? undefined;
      },
      120_000,
    );
    expect([...seen].some((p) => p > 0 && p < 100), `progress seen: ${[...seen]}`).toBe(true);
    expect(failed).toMatch(
      /^✗ this file is not the pinned model — refusing to load it\. Expected sha256 [0-9A-F]{64}, found [0-9A-F]{64}\. Delete it and download the pinned weights again\. Nothing was copied into the models folder\.$/,
    );
    // Each digest stands whole on one line, inside the box: a digest broken in two reads as two numbers.
    const digests = await w.session.execute<{ inside: boolean; lines: number }[]>(
      `const box = document.querySelector('.model-import').getBoundingClientRect();
       return [...document.querySelectorAll('.model-import-failed .model-import-digest')].map((d) => ({
         inside: d.getBoundingClientRect().left >= box.left && d.getBoundingClientRect().right <= box.right,
         lines: d.getClientRects().length,
       }));`,
    );
    expect(digests).toEqual([
      { inside: true, lines: 1 },
      { inside: true, lines: 1 },
    ]);
    await saveScreenshot(w, "first-run-5-refused.png");
    expect(readdirSync(modelsFolder())).toEqual([]);
    expect(await w.railText()).toBe("Model not found");
  });

  it.skipIf(process.getuid?.() !== 0)("refuses a disk too small for the copy in plain words, leaves nothing behind and starts no engine", async () => {
    rmSync(current.home.modelPath);
    // The folder the models folder is made in is a small disk of its own, already full; the chosen
    // file is on another disk, so it cannot be linked and would have to be copied.
    const appFolder = join(current.home.dataHome, "Velmora Redact");
    execFileSync("mount", ["-t", "tmpfs", "-o", "size=16k", "velmora-window-test", appFolder]);
    // Unmounted before the test's home is removed, even when the test fails.
    try {
      try {
        writeFileSync(join(appFolder, "filler"), Buffer.alloc(16 * 1024));
      } catch {
        // Full already: what matters is that the model no longer fits.
      }
      const free = Number(statfsSync(appFolder).bavail * statfsSync(appFolder).bsize);
      expect(free).toBeLessThan(Buffer.byteLength(FAKE_MODEL_CONTENT));
      const chosen = join(current.home.files, "gemma.gguf");
      writeFileSync(chosen, FAKE_MODEL_CONTENT, "utf8");

      const w = await openWindow();
      await w.waitForRail("Model not found");
      await openSetupFromTheQueueNote(w);
      await w.clickButton("Choose the model file…");
      await answerOpenDialog(chosen);
      const failed = await until("the refusal", async () => (await text(w, ".model-import-failed")) ?? undefined, 60_000);
      expect(failed).toBe(
        `✗ not enough free space in ${modelsFolder()}: the model needs ${Buffer.byteLength(FAKE_MODEL_CONTENT)} bytes, with ${free} bytes free. Nothing was copied into the models folder.`,
      );
      await saveScreenshot(w, "first-run-6-no-space.png");
      expect(readdirSync(modelsFolder())).toEqual([]);
      expect(readdirSync(appFolder).sort()).toEqual(["filler", "models"]);
      // No engine was started for a model that is not in place.
      expect(await w.railText()).toBe("Model not found");
      expect(await w.bridge("server_status")).toMatchObject({ ok: true, value: { running: false } });
    } finally {
      execFileSync("umount", ["-l", appFolder]);
    }
  });

  it("names the file it could not take back out of the models folder instead of saying nothing was copied", async () => {
    rmSync(current.home.modelPath);
    const chosen = join(current.home.files, "gemma.gguf");
    writeFileSync(chosen, FAKE_MODEL_CONTENT, "utf8");
    // The host's temporary file in the models folder can neither be renamed into place nor removed,
    // as on a disk that goes bad between the two: a preloaded stand-in for rename and remove refuses
    // both for that file alone.
    const shim = buildShim(
      join(current.home.files, "stuck-temporary"),
      `#define _GNU_SOURCE
       #include <dlfcn.h>
       #include <errno.h>
       #include <string.h>
       static int temporary(const char *path) { return path && strstr(path, ".gguf.part-") != 0; }
       int rename(const char *from, const char *to) {
         if (temporary(from)) { errno = EIO; return -1; }
         return ((int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename"))(from, to);
       }
       int remove(const char *path) {
         if (temporary(path)) { errno = EBUSY; return -1; }
         return ((int (*)(const char *))dlsym(RTLD_NEXT, "remove"))(path);
       }`,
    );

    const w = await openWindow({ LD_PRELOAD: shim });
    await w.waitForRail("Model not found");
    await openSetupFromTheQueueNote(w);
    await w.clickButton("Choose the model file…");
    await answerOpenDialog(chosen);
    const failed = await until("the failure", async () => (await text(w, ".model-import-failed")) ?? undefined, 60_000);

    const left = readdirSync(modelsFolder());
    expect(left).toHaveLength(1);
    expect(left[0].startsWith(`.${FAKE_MODEL_FILE}.part-`), left[0]).toBe(true);
    expect(failed).toBe(
      `✗ rename ${join(modelsFolder(), FAKE_MODEL_FILE)}: Input/output error — the temporary file ${join(modelsFolder(), left[0])} could not be removed: Device or resource busy.`,
    );
    await saveScreenshot(w, "first-run-7-left-behind.png");
    expect(await w.railText()).toBe("Model not found");
  });

  it("refuses, through the bridge, a path that was not chosen in the open dialog", async () => {
    rmSync(current.home.modelPath);
    const elsewhere = join(current.home.files, "m.gguf");
    writeFileSync(elsewhere, FAKE_MODEL_CONTENT, "utf8");
    const w = await openWindow();
    expect(await w.bridge("model_import", { path: elsewhere })).toEqual({
      ok: false,
      error: { kind: "copy", message: `import ${elsewhere}: not a file chosen in the open-model dialog` },
    });
    expect(readdirSync(modelsFolder())).toEqual([]);
  });
});

describe.skipIf(!NOPIN_BINARY)("a build whose pin was never set", () => {
  it("says so on the rail, the first-run screen and in Settings, never blaming the file nor showing the placeholder", async () => {
    const w = await openWindow({}, NOPIN_BINARY);
    await w.waitForRail("Model refused — no pin in this build");
    // The rail's message itself leads to the first-run screen.
    await w.clickButton("Model refused — no pin in this build");
    await until("the first-run screen", async () => ((await text(w, "h1.setup-title")) === "First-run setup" ? true : undefined));
    expect(await text(w, ".sha")).toBe(`${FAKE_MODEL_FILE} · no pin set in this build`);
    expect(await text(w, ".setup-nopin")).toContain("This build was made without the model’s pin.");
    // No file chooser: no file could pass.
    expect(await w.session.execute("return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Choose the model file…')")).toBe(false);
    expect(await text(w, ".setup-bring")).toBe(
      "The app never downloads the model: you fetch the file yourself and place it in one of the folders Settings → Engine → Model file lists.",
    );
    await saveScreenshot(w, "first-run-nopin.png");

    await w.clickButton("Settings");
    const fingerprint = await until(
      "the Fingerprint row's answer",
      async () => {
        const row = await text(w, "[data-row='fingerprint']");
        return row && row !== "not checked yet" && row.includes("this file:") ? row : undefined;
      },
      60_000,
    );
    expect(fingerprint).toMatch(/^cannot be checked — this build’s pin was never set to the digest published with the model file, so it loads no model \(this file: [0-9A-F]{8}…[0-9A-F]{6}\)$/);
    expect(await text(w, "[data-row='status']")).toBe(
      "Refused — this build’s pin was never set to the model’s published digest, so no model file can be verified or loaded (see the Fingerprint row)",
    );
    const body = await w.session.execute<string>("return document.body.textContent");
    expect(body).not.toContain("000000000000");
    expect(body).not.toMatch(/DOES NOT match the pin|not the pinned one/);
  });
});

/** An X server of its own with one screen of `width` × `height`; answers its display and its process id. */
async function smallScreen(width: number, height: number): Promise<{ display: string; pid: number }> {
  const server = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const number = await new Promise<string>((resolve, reject) => {
    let out = "";
    server.stdout!.on("data", (chunk) => {
      out += chunk;
      if (out.includes("\n")) resolve(out.trim());
    });
    server.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  return { display: `:${number}`, pid: server.pid! };
}

describe("the window on a screen smaller than its default size", () => {
  it("opens within the screen's work area instead of running off it", async () => {
    const screen = await smallScreen(1280, 720);
    // After the window is closed (afterEach), the screen goes.
    onTestFinished(() => killAndWait(screen.pid));
    {
      const w = await openWindow({ DISPLAY: screen.display });
      const size = await w.session.execute<{ w: number; h: number }>("return { w: innerWidth, h: innerHeight }");
      expect(size.w).toBeLessThanOrEqual(1280);
      expect(size.h).toBeLessThanOrEqual(720);
      expect(size.w).toBeGreaterThanOrEqual(960);
      expect(size.h).toBeGreaterThanOrEqual(600);
      // The rail's foot, at the bottom of the window, is on the screen.
      const foot = await placement(w, ".rail-foot");
      expect(foot?.inside).toBe(true);
      expect(foot!.y).toBeLessThanOrEqual(720);
      await saveScreenshot(w, "window-1280x720.png");
    }
  });
});
