// A 100 MB folder dragged from another program onto the real window: the time from the page's drop
// event until the queue shows every file, and until every row is read; then, for the same folder,
// the host's manifest alone and the page fetching every file's bytes under its token. Prints
// figures, asserts nothing.
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { it } from "vitest";
import { dragFromOutside, fileUri, interceptNextDrop, interceptedAnswer, screenPointOf } from "../drag.ts";
import { perTestWindows, until, type AppWindow } from "../harness.ts";

const FILES = 100;
const FILE_BYTES = 1 << 20;
const ROUNDS = 2;

const current = perTestWindows();

/** `FILES` text files of `FILE_BYTES` each, spread over two subfolders (100 MiB in all). */
function benchFolder(root: string): string {
  const folder = join(root, "matters");
  const words = ["lease", "warehouse", "board", "budget", "keys", "signed", "approved", "quarter", "minutes", "notice"];
  let line = "";
  for (let i = 0; line.length < 4096; i += 1) line += `${words[(i * 7) % words.length]} `;
  const body = line.repeat(Math.ceil(FILE_BYTES / line.length)).slice(0, FILE_BYTES - 1) + "\n";
  for (let i = 0; i < FILES; i += 1) {
    const sub = join(folder, i % 2 === 0 ? "2023" : "2024");
    mkdirSync(sub, { recursive: true });
    writeFileSync(join(sub, `file-${String(i).padStart(3, "0")}.txt`), body);
  }
  return folder;
}

/** Page-side times (performance.now()) of the next drop and of the queue's rows. */
const INSTALL_TIMERS = `
  const expected = arguments[0];
  window.__bench = { drop: null, firstRow: null, allShown: null, allRead: null };
  window.addEventListener("drop", () => { window.__bench.drop = performance.now(); }, { capture: true, once: true });
  const observer = new MutationObserver(() => {
    const b = window.__bench;
    const rows = document.querySelectorAll("li.qrow");
    const now = performance.now();
    if (b.firstRow === null && rows.length > 0) b.firstRow = now;
    if (b.allShown === null && rows.length >= expected) b.allShown = now;
    if (b.allShown !== null && b.allRead === null &&
        [...rows].every((r) => !["reading", "stripping"].includes(r.getAttribute("data-state")))) {
      b.allRead = now;
      observer.disconnect();
    }
  });
  observer.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ["data-state"] });`;

type Times = { drop: number | null; firstRow: number | null; allShown: number | null; allRead: number | null };

async function openWithoutModel(): Promise<AppWindow> {
  rmSync(current.home.modelPath, { force: true });
  const w = await current.open();
  await w.waitForRail("Model not found");
  return w;
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(2)} s`;
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

it("drop of a 100 MB folder", async () => {
  const folder = benchFolder(current.home.files);
  const shown: number[] = [];
  const read: number[] = [];
  const first: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const w = await openWithoutModel();
    await w.session.execute(INSTALL_TIMERS, [FILES]);
    await dragFromOutside([fileUri(folder)], await screenPointOf(w, ".dropcard"));
    const t = await until(
      "every dropped file to be read",
      () => w.session.execute<Times>("return window.__bench").then((b) => (b.allRead !== null ? b : undefined)),
      170_000,
    );
    first.push(t.firstRow! - t.drop!);
    shown.push(t.allShown! - t.drop!);
    read.push(t.allRead! - t.drop!);
    await w.close();
  }

  // The host's part alone: the manifest, then every file's bytes fetched under its token.
  const w = await openWithoutModel();
  await interceptNextDrop(w);
  await dragFromOutside([fileUri(folder)], await screenPointOf(w, ".dropcard"));
  const answer = await interceptedAnswer(w);
  const manifestMs = await w.session.execute<number>("return window.__dropAnsweredAt - window.__dropAt");
  const manifestBytes = JSON.stringify(answer).length;
  const fetched = await w.session.executeAsync<{ ms: number; bytes: number; failed: number }>(
    `const [files, done] = arguments;
     const start = performance.now();
     let next = 0, bytes = 0, failed = 0;
     const worker = async () => {
       while (next < files.length) {
         const f = files[next++];
         const r = await fetch("/drop/" + f.token, { cache: "no-store" });
         if (!r.ok) { failed += 1; continue; }
         const size = (await r.blob()).size;
         bytes += size;
       }
     };
     Promise.all([0, 1, 2, 3].map(worker)).then(() => done({ ms: performance.now() - start, bytes, failed }));`,
    [answer.value.files],
  );

  const mb = (FILES * FILE_BYTES) / 1e6;
  console.log(
    [
      `drop of a folder of ${FILES} text files, ${mb.toFixed(1)} MB, dragged from another program (median of ${ROUNDS}):`,
      `  first queue row shown          ${seconds(median(first))}`,
      `  every file shown in the queue  ${seconds(median(shown))}   (rounds: ${shown.map(seconds).join(", ")})`,
      `  every file read                ${seconds(median(read))}`,
      `host's part of one drop:`,
      `  manifest answered              ${seconds(manifestMs)}   (${answer.value.files.length} files, ${manifestBytes} bytes of JSON for ${mb.toFixed(1)} MB: bytes travel by fetch, not JSON)`,
      `  every file's bytes fetched     ${seconds(fetched.ms)}   (${(fetched.bytes / 1e6).toFixed(1)} MB, ${((fetched.bytes / 1e6) / (fetched.ms / 1000)).toFixed(0)} MB/s, ${fetched.failed} refused)`,
    ].join("\n"),
  );
}, 600_000);
