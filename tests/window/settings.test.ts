// The settings screen's Engine card in the real window: the Fingerprint row by what the model check
// found, and the Engine program row when no engine program is installed.
import { createHash } from "node:crypto";
import { copyFileSync, chmodSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { FAKE_MODEL_PIN } from "./fake-model.mjs";
import {
  APP_BINARY,
  AppWindow,
  ENGINE_PORT,
  enginePortTaken,
  perTestWindows,
  enginesOn,
  until,
} from "./harness.ts";

const current = perTestWindows();
const openWindow = current.open.bind(current);






const NOT_CHECKED = "not checked yet";

/** The first 8 and last 6 digits of a digest around "…". */
const short = (hex: string) => `${hex.slice(0, 8)}…${hex.slice(-6)}`;

/** Opens the settings screen from the rail and waits until the Fingerprint row has its answer. */
async function openSettings(w: AppWindow): Promise<void> {
  await w.clickButton("Settings");
  await until("the settings screen's Engine card", () =>
    w.session.execute<boolean>("return !!document.querySelector('.engine-card')").then((ok) => ok || undefined),
  );
  await until(
    "the Fingerprint row to show the model check's answer",
    async () => {
      const text = await rowText(w, "fingerprint");
      return text !== null && text !== NOT_CHECKED ? true : undefined;
    },
    60_000,
  );
}

function rowText(w: AppWindow, row: string): Promise<string | null> {
  return w.session.execute<string | null>(
    "return document.querySelector(`[data-row='${arguments[0]}']`)?.textContent ?? null",
    [row],
  );
}

/** The Fingerprint row's main text and its monospace tail. */
function fingerprintParts(w: AppWindow): Promise<{ text: string; mono: string | null }> {
  return w.session.execute(`
    const row = document.querySelector("[data-row='fingerprint']");
    const spans = [...row.querySelectorAll(":scope > span")];
    const mono = spans.find((s) => /mono/.test(s.className));
    const main = spans.find((s) => !/mono/.test(s.className));
    return { text: main?.textContent ?? "", mono: mono?.textContent ?? null };
  `);
}

describe("the Engine card's Fingerprint row", () => {
  it("shows a model that matches the pin as verified, with the pin's digits", async () => {
    const w = await openWindow();
    await openSettings(w);

    expect(await fingerprintParts(w)).toEqual({
      text: "matches the pin — checked byte for byte on this machine ",
      mono: `(${short(FAKE_MODEL_PIN)})`,
    });
    expect(await rowText(w, "model-file")).toBe(current.home.modelPath);
  });

  it("shows the found digest's first 8 and last 6 digits for a model that does not match", async () => {
    const content = "GGUF\u0003 a different file under the model's name\n";
    writeFileSync(current.home.modelPath, content);
    const digest = createHash("sha256").update(content, "utf8").digest("hex");
    const w = await openWindow();
    await openSettings(w);

    const check = await w.bridge("model_check", { verify: true });
    expect(check).toMatchObject({ ok: true, value: { found: true, path: current.home.modelPath, verdict: { state: "mismatch" } } });
    const found: string = (check as { value: any }).value.verdict.found;
    expect(found.toLowerCase()).toBe(digest);

    expect(await fingerprintParts(w)).toEqual({
      text: "DOES NOT match the pin — this file was refused and will not be loaded ",
      mono: `(found ${short(found)})`,
    });
    // The digits are the found file's, not the pin's.
    expect(short(found).toUpperCase()).not.toBe(short(FAKE_MODEL_PIN));
    expect(await rowText(w, "model-file")).toBe(current.home.modelPath);
  });

  it("shows a model that cannot be read (a folder under the model's name) as unreadable, with the error", async () => {
    rmSync(current.home.modelPath);
    mkdirSync(current.home.modelPath);
    const w = await openWindow();
    await openSettings(w);

    const check = await w.bridge("model_check", { verify: true });
    expect(check).toMatchObject({ ok: true, value: { found: true, path: current.home.modelPath, verdict: { state: "unreadable" } } });
    const error: string = (check as { value: any }).value.verdict.error;
    expect(error.startsWith(`open ${current.home.modelPath}: `)).toBe(true);

    expect(await rowText(w, "fingerprint")).toBe(
      `could not be read all the way through, so it cannot be verified — refused (${error})`,
    );
    expect(await rowText(w, "model-file")).toBe(current.home.modelPath);
  });
});

describe("the Engine card's Engine program row", () => {
  it("lists every path tried, one per line, and the port, when no engine program is installed", async () => {
    // A copy of the executable in a folder of its own: nothing beside it, in its "binaries"
    // folder or up the tree, and no override variable.
    const folder = join(current.home.root, "program");
    mkdirSync(folder);
    const binary = join(folder, "velmora-red");
    copyFileSync(APP_BINARY, binary);
    chmodSync(binary, 0o755);
    const w = await openWindow({ VELMO_LLAMA_SERVER: undefined }, binary);
    await openSettings(w);

    const expectedLooked = [
      join(folder, "llama-server"),
      join(folder, "binaries", "llama-server"),
      "or set VELMO_LLAMA_SERVER to the full path of llama-server",
    ];
    expect(await w.bridge("engine_locations")).toEqual({
      ok: true,
      value: { port: ENGINE_PORT, found: null, looked: expectedLooked },
    });

    const row = await until("the Engine program row", () =>
      w.session
        .execute<{ text: string; paths: { text: string; top: number }[] } | null>(`
          const row = document.querySelector("[data-row='engine-program']");
          if (!row) return null;
          const paths = [...row.querySelectorAll(".engine-looked-path")]
            .map((p) => ({ text: p.textContent, top: p.getBoundingClientRect().top }));
          return { text: row.textContent, paths };
        `)
        .then((r) => r ?? undefined),
    );
    expect(row.paths.map((p) => p.text)).toEqual(expectedLooked);
    // One per line: each path sits below the one before it.
    for (let i = 1; i < row.paths.length; i++) expect(row.paths[i].top).toBeGreaterThan(row.paths[i - 1].top);
    expect(row.text).toBe(
      "none installed. v0.1 does not bundle one — install llama.cpp's llama-server and either place it at one of these " +
        "paths or point VELMO_LLAMA_SERVER at it:" +
        expectedLooked.join("") +
        `Already running one yourself? Have it listen on 127.0.0.1:${ENGINE_PORT} and Velmora Redact will use it.`,
    );
    // Nothing was started.
    expect(enginesOn(current.home.modelPath)).toEqual([]);
    expect(await enginePortTaken()).toBe(false);
  });
});
