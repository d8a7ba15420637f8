// Real X drags onto the app's window: a drag source of our own (a GTK 3 program offering
// text/uri-list, as file managers do) and the pointer moved with its button held by xdotool.
import { execFile, spawn } from "node:child_process";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { repoRoot, sleep, until, type AppWindow } from "./harness.ts";

export const DRAG_SOURCE = resolve(
  process.env.VELMO_DRAG_SOURCE ?? join(repoRoot, "build-window-test/tools/drag-source/velmora-drag-source"),
);

const run = promisify(execFile);

/** Where the drag source's small window is put: right of the app's window (1480 wide, at the origin). */
const SOURCE = { x: 1490, y: 10, centreX: 1540, centreY: 50 };

export interface Point {
  x: number;
  y: number;
}

function xdotool(...args: string[]): Promise<unknown> {
  return run("xdotool", args);
}

/** A path as a file manager puts it in a URI list. */
export function fileUri(path: string): string {
  return pathToFileURL(path).href;
}

/** The screen point at the centre of the first element matching `selector`, scrolled into view. */
export async function screenPointOf(w: AppWindow, selector: string): Promise<Point> {
  const win = await w.session.windowRect();
  const box = await until(`an element ${selector} on the page`, () =>
    w.session
      .execute<{ x: number; y: number; width: number; height: number } | null>(
        `const e = document.querySelector(arguments[0]);
         if (!e) return null;
         e.scrollIntoView({ block: "center" });
         const b = e.getBoundingClientRect();
         return { x: b.x, y: b.y, width: b.width, height: b.height };`,
        [selector],
      )
      .then((b) => b ?? undefined),
  );
  return { x: Math.round(win.x + box.x + box.width / 2), y: Math.round(win.y + box.y + box.height / 2) };
}

/** Presses the first button at `from`, moves in steps to `to` (GTK starts a drag only after the
 *  pointer has moved a few pixels with the button held, and every window on the way needs motion),
 *  lingers so the target can answer, and releases. */
export async function pointerDrag(from: Point, to: Point): Promise<void> {
  await xdotool("mousemove", String(from.x), String(from.y));
  await sleep(150);
  await xdotool("mousedown", "1");
  const steps = 12;
  for (let i = 1; i <= steps; i += 1) {
    const x = Math.round(from.x + ((to.x - from.x) * i) / steps);
    const y = Math.round(from.y + ((to.y - from.y) * i) / steps);
    await xdotool("mousemove", String(x), String(y));
    await sleep(60);
  }
  await xdotool("mousemove", String(to.x + 2), String(to.y + 2));
  await sleep(400);
  await xdotool("mouseup", "1");
}

/** Drags `uris` from another program onto the screen point `to`; answers how the source saw the
 *  drag end ("ended", with "failed …" before it when nothing took the drop). */
export async function dragFromOutside(uris: string[], to: Point): Promise<string[]> {
  const source = spawn(DRAG_SOURCE, [String(SOURCE.x), String(SOURCE.y), ...uris], { stdio: ["ignore", "pipe", "inherit"] });
  const said: string[] = [];
  let buffered = "";
  source.stdout!.on("data", (chunk: Buffer) => {
    buffered += chunk.toString();
    const lines = buffered.split("\n");
    buffered = lines.pop() ?? "";
    said.push(...lines);
  });
  try {
    await until("the drag source's window to show", async () => (said.includes("ready") ? true : undefined), 15_000);
    await sleep(200);
    await pointerDrag({ x: SOURCE.centreX, y: SOURCE.centreY }, to);
    await until("the drag to end", async () => (said.includes("ended") ? true : undefined), 15_000);
    return said.filter((line) => line !== "ready");
  } finally {
    if (source.exitCode === null) source.kill("SIGKILL");
  }
}

/** Makes the page answer the next drop itself, before the app's drop zone: it asks the host for
 *  the drop as the app does and keeps the answer in `window.__dropAnswer` (with the page's times of
 *  the drop and of the answer in `__dropAt` and `__dropAnsweredAt`). */
export async function interceptNextDrop(w: AppWindow): Promise<void> {
  await w.session.execute(`
    window.__dropAnswer = undefined;
    window.addEventListener("drop", (event) => {
      event.preventDefault();
      event.stopPropagation();
      window.__dropAt = performance.now();
      window.webkit.messageHandlers.velmora.postMessage({ cmd: "drop_take", args: {} })
        .then((text) => { window.__dropAnsweredAt = performance.now(); window.__dropAnswer = JSON.parse(text); },
              (e) => { window.__dropAnswer = { rejected: String(e) }; });
    }, { capture: true, once: true });`);
}

export function interceptedAnswer(w: AppWindow): Promise<any> {
  return until("the page's drop to be answered", () =>
    w.session.execute<any>("return window.__dropAnswer ?? null").then((a) => a ?? undefined),
  );
}
