// The application shell in the real window: the engine start-up check as the rail shows it, a file
// picked in the queue screen's chooser taken through to its redacted row, and the protected terms
// kept from one run to the next.
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import {
  AppWindow,
  FAKE_ENGINE,
  alive,
  childCommandLines,
  enginePortTaken,
  perTestWindows,
  enginesOn,
  repoRoot,
  startOwnEngine,
} from "./harness.ts";
import { reviewedEntityTexts, settledRows } from "./queue.ts";
import { personScenario } from "./scenarios.ts";

const current = perTestWindows();
const openWindow = current.open.bind(current);

/** Writes a text file to pick in the chooser; answers its path. */
function textFile(name: string, contents: string): string {
  const path = join(current.home.files, name);
  writeFileSync(path, contents, "utf8");
  return path;
}

/** Engines the window started: its children running the stand-in. */
function enginesStartedBy(w: AppWindow): string[][] {
  return w.windowPids().flatMap((pid) => childCommandLines(pid).filter((c) => c.includes(FAKE_ENGINE)));
}

describe("the engine start-up check on the rail", () => {
  it("reads “Model not found” without a model file, and starts no engine", async () => {
    rmSync(current.home.modelPath);
    const w = await openWindow();
    await w.waitForRail("Model not found");

    expect(await w.bridge("server_status")).toMatchObject({ ok: true, value: { running: false, healthy: false } });
    expect(enginesStartedBy(w)).toEqual([]);
    expect(await enginePortTaken()).toBe(false);
    // The note on the drop screen says the same, as an alert with a Retry button.
    expect(await w.session.execute("return document.querySelector('[role=alert]')?.textContent ?? null")).toContain(
      "Model not found — only the fixed rules run. Documents open for review with what they find.",
    );
  });

  it("reads “Model refused — hash mismatch” for a model that is not the pinned one", async () => {
    writeFileSync(current.home.modelPath, "GGUF\u0003 a different file under the model's name\n");
    const w = await openWindow();
    await w.waitForRail("Model refused — hash mismatch");

    expect(enginesOn(current.home.modelPath)).toEqual([]);
    expect(enginesStartedBy(w)).toEqual([]);
    expect(await enginePortTaken()).toBe(false);
  });

  it("reads “Engine ready · 127.0.0.1 (yours)” when a server already answers on the port", async () => {
    const own = await startOwnEngine(current.home);
    const w = await openWindow();
    await w.waitForRail("Engine ready · 127.0.0.1 (yours)");

    // The window took the running server and started none of its own.
    expect(alive(own)).toBe(true);
    expect(enginesOn(current.home.modelPath)).toEqual([own]);
    expect(enginesStartedBy(w)).toEqual([]);
  });
});

describe("a file picked in the queue screen's chooser", () => {
  const NAME = "Marguerite Okonkwo";
  const scenario = personScenario(NAME);

  it("is redacted with the engine the window started, and its row reports the entities found", async () => {
    const w = await openWindow(current.home.scenario(scenario));
    await w.waitForRail("Engine ready · 127.0.0.1");
    expect(enginesOn(current.home.modelPath)).toHaveLength(1);
    expect(enginesStartedBy(w)).toHaveLength(1);

    const letter = textFile(
      "letter.txt",
      `Dear ${NAME},\n\nthank you for the signed lease of the warehouse. We will send the keys next week.\n\n${NAME} is copied on this letter.\n`,
    );
    const minutes = textFile("minutes.md", "# Minutes\n\nThe board met on Tuesday and approved the budget.\n");
    await w.chooseFiles([letter, minutes]);

    const rows = await settledRows(w, 2);
    expect(rows.map((r) => [r.name, r.state])).toEqual([
      ["letter.txt", "ready"],
      ["minutes.md", "ready"],
    ]);
    const found = /^Redacted — (\d+) entities found$/.exec(rows[0].label ?? "");
    expect(found, `label ${JSON.stringify(rows[0].label)}`).not.toBeNull();
    expect(Number(found![1])).toBeGreaterThan(0);
    expect(rows[1].label).toMatch(/^Redacted — \d+ entities found$/);
    expect(await w.session.execute("return document.querySelector('.queue-counts')?.textContent")).toBe("2 ready");

    // The screen with its rows, as the user sees it.
    const out = join(repoRoot, "test-results");
    mkdirSync(out, { recursive: true });
    writeFileSync(join(out, "window-queue-with-records.png"), Buffer.from(await w.session.screenshot(), "base64"));

    // The name the sweep listed is in the letter's entity table (the rows the model cleared are apart).
    const listed = await reviewedEntityTexts(w, "letter.txt");
    expect(listed).toContain(NAME);
    expect(listed).toHaveLength(Number(found![1]));
  });
});

describe("protected terms", () => {
  const KEY = "velmora-red.protected-terms";

  it("survive closing and reopening the app, and mark the next document picked", async () => {
    rmSync(current.home.modelPath); // no engine: the fixed rules read the document, its terms marked
    const terms = ["Project Lantern", "Kestrel"];
    const first = await openWindow();
    await first.waitForRail("Model not found");
    await first.session.execute(`localStorage.setItem(arguments[0], arguments[1])`, [KEY, JSON.stringify(terms)]);
    await first.closeWindowAndWait();
    await first.close();

    const second = await openWindow();
    await second.waitForRail("Model not found");
    expect(JSON.parse(await second.session.execute<string>("return localStorage.getItem(arguments[0])", [KEY]))).toEqual(terms);

    await second.chooseFiles([
      textFile("plan.txt", "Project Lantern starts in May.\nThe Kestrel team reports to the board; project lantern has one budget.\n"),
    ]);
    const [row] = await settledRows(second, 1);
    expect(row).toMatchObject({
      name: "plan.txt",
      state: "ready",
      label: "Redacted without the model — 2 entities found by the fixed rules (no model installed)",
      reason: null,
    });
  });
});

describe("a model that fails every call", () => {
  it("leaves the picked document “INCOMPLETE” with its export held, and no toast says it was redacted", async () => {
    const w = await openWindow({ VELMO_FAKE_FAULT: "status:500" });
    await w.waitForRail("Engine ready · 127.0.0.1");
    // Every toast text shown, since a later toast replaces an earlier one.
    await w.session.execute(`
      window.__toasts = [];
      new MutationObserver(() => {
        for (const node of document.querySelectorAll(".toast-text")) {
          if (window.__toasts.at(-1) !== node.textContent) window.__toasts.push(node.textContent);
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });`);
    await w.chooseFiles([textFile("letter.txt", "Please send the signed copy to Jane Miller of Harbourline Logistics Pte Ltd.\n")]);

    const [row] = await settledRows(w, 1);
    expect(row).toMatchObject({ name: "letter.txt", state: "ready", label: "Redacted — INCOMPLETE: a model step failed; export is held", reason: null });
    expect((await w.session.execute<string[]>("return window.__toasts")).filter((t) => t.includes("redacted"))).toEqual([]);
  });
});
