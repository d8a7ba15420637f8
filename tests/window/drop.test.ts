// Drops of files and folders onto the real window. The web view keeps file data from the page's
// drop events, so these drags come from another program, as a file manager's do, and the host
// hands the files to the page; a drag that starts inside the page must hand over nothing.
import { mkdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { dragFromOutside, fileUri, interceptNextDrop, interceptedAnswer, pointerDrag, screenPointOf } from "./drag.ts";
import { perTestWindows, sleep, until, type AppWindow } from "./harness.ts";
import { queueRows, settledRows } from "./queue.ts";

const current = perTestWindows();

/** Writes `files` (relative path → text) under the home's file folder; answers that folder. */
function tree(files: Record<string, string>): string {
  const root = current.home.files;
  for (const [relative, text] of Object.entries(files)) {
    mkdirSync(join(root, relative, ".."), { recursive: true });
    writeFileSync(join(root, relative), text, "utf8");
  }
  return root;
}

/** A window without a model: what is dropped is read, and no engine is waited for. */
async function openWithoutModel(): Promise<AppWindow> {
  rmSync(current.home.modelPath);
  const w = await current.open();
  await w.waitForRail("Model not found");
  return w;
}

/** A fetch from the page: status and text of a path on the app's origin. */
function pageFetch(w: AppWindow, path: string): Promise<{ status: number; text: string }> {
  return w.session.executeAsync(
    `const [path, done] = arguments;
     fetch(path, { cache: "no-store" }).then(async (r) => done({ status: r.status, text: await r.text() }),
                                              (e) => done({ status: -1, text: String(e) }));`,
    [path],
  );
}

describe("a real drag from another program", () => {
  it("of files and a folder puts exactly its readable files in the queue, read, and a later drop adds only its own", async () => {
    const root = tree({
      "alpha.txt": "Alpha beta gamma",
      "case/brief.txt": "one two three four five",
      "case/notes.md": "# Notes\n\nsix words are written here",
      "case/sub/deep.txt": "deep inside the folder tree",
      "case/.hidden.txt": "hidden file",
      "case/.git/config": "[core] hidden folder",
      "case/sub/.cache/kept.txt": "hidden below a visible folder",
      "outside/secret.txt": "reached only through a link",
      "later.txt": "dropped on the slim bar afterwards",
    });
    symlinkSync(join(root, "outside/secret.txt"), join(root, "case/link.txt"));
    symlinkSync(join(root, "outside"), join(root, "case/linked-folder"));

    const w = await openWithoutModel();
    // The page keeps its own drag events: the drop card is marked while the files are over it.
    await w.session.execute(`
      window.__cardMarked = false;
      new MutationObserver(() => { if (document.querySelector(".dropcard.is-marked")) window.__cardMarked = true; })
        .observe(document.body, { subtree: true, attributes: true, attributeFilter: ["class"] });`);
    const ended = await dragFromOutside([fileUri(join(root, "alpha.txt")), fileUri(join(root, "case"))], await screenPointOf(w, ".dropcard"));
    expect(ended).toEqual(["ended"]);
    expect(await w.session.execute("return window.__cardMarked")).toBe(true);

    const rows = await settledRows(w, 4);
    expect(rows.map((r) => [r.name, r.state, r.meta])).toEqual([
      ["alpha.txt", "ready", "3 words · 16 bytes"],
      ["brief.txt", "ready", "5 words · 23 bytes"],
      ["notes.md", "ready", "7 words · 35 bytes"],
      ["deep.txt", "ready", "5 words · 27 bytes"],
    ]);

    // The slim drop bar over the queue takes drops too; the first drop does not come along again.
    await dragFromOutside([fileUri(join(root, "later.txt"))], await screenPointOf(w, ".dropbar"));
    const after = await settledRows(w, 5);
    expect(after.map((r) => r.name)).toEqual(["alpha.txt", "brief.txt", "notes.md", "deep.txt", "later.txt"]);
    expect(after[4]).toMatchObject({ state: "ready", meta: "6 words · 34 bytes" });
  });

  it("hands each file over under a token that reads it once; a wrong token reads nothing", async () => {
    const root = tree({ "plan.txt": "the plan, byte for byte\n" });
    const w = await openWithoutModel();
    await interceptNextDrop(w);
    await dragFromOutside([fileUri(join(root, "plan.txt"))], await screenPointOf(w, ".dropcard"));

    const answer = await interceptedAnswer(w);
    expect(answer).toMatchObject({ ok: true, value: { failures: [], refused: false } });
    const [entry] = answer.value.files;
    expect(answer.value.files).toHaveLength(1);
    expect(entry).toMatchObject({ name: "plan.txt", size: 24 });
    expect(entry.token).toMatch(/^[0-9a-f]{64}$/);

    const wrong = entry.token.slice(0, 63) + (entry.token.endsWith("0") ? "1" : "0");
    expect(await pageFetch(w, `/drop/${wrong}`)).toEqual({ status: 403, text: "" });
    expect(await pageFetch(w, `/drop/${"0".repeat(64)}`)).toEqual({ status: 403, text: "" });
    expect(await pageFetch(w, `/drop/${entry.token}`)).toEqual({ status: 200, text: "the plan, byte for byte\n" });
    expect(await pageFetch(w, `/drop/${entry.token}`)).toEqual({ status: 403, text: "" });
  });

  it("a token that has outlived its time reads nothing", async () => {
    const root = tree({ "late.txt": "fetched too late" });
    rmSync(current.home.modelPath);
    // The test build lets a token live 1.5 s instead of minutes.
    const w = await current.open({ VELMO_TEST_DROP_TOKEN_MS: "1500" });
    await w.waitForRail("Model not found");
    await interceptNextDrop(w);
    await dragFromOutside([fileUri(join(root, "late.txt"))], await screenPointOf(w, ".dropcard"));
    const answer = await interceptedAnswer(w);
    expect(answer.value.files).toHaveLength(1);
    await sleep(2500);
    expect(await pageFetch(w, `/drop/${answer.value.files[0].token}`)).toEqual({ status: 403, text: "" });
  });
});

describe("a drag that starts inside the page", () => {
  it("offering file:// URIs is refused: the host hands over nothing and the queue stays empty", async () => {
    const root = tree({ "private/secret.txt": "a file the user never dropped" });
    const w = await openWithoutModel();
    // What a hostile page could do: a draggable element whose drag carries a file:// URI list.
    await w.session.execute(
      `const el = document.createElement("div");
       el.id = "page-drag";
       el.draggable = true;
       el.textContent = "drag me";
       Object.assign(el.style, { position: "fixed", left: "300px", bottom: "20px", width: "160px", height: "60px",
                                 background: "#ddd", zIndex: 10000 });
       el.addEventListener("dragstart", (e) => {
         e.dataTransfer.setData("text/uri-list", arguments[0]);
         e.dataTransfer.setData("text/plain", arguments[0]);
       });
       document.body.appendChild(el);`,
      [fileUri(join(root, "private/secret.txt"))],
    );
    await interceptNextDrop(w);
    await pointerDrag(await screenPointOf(w, "#page-drag"), await screenPointOf(w, ".dropcard"));

    expect(await interceptedAnswer(w)).toEqual({ ok: true, value: { files: [], failures: [], refused: true } });
    // A refusal is handed over once, like a drop: asking again gets nothing.
    expect(await w.bridge("drop_take")).toEqual({ ok: true, value: { files: [], failures: [], refused: false } });
    await sleep(500);
    expect(await queueRows(w)).toEqual([]);
  });
});
