// A 100 MiB file saved in the real window the product's way: the path chosen in the native dialog,
// an upload path asked for it, the bytes posted raw to the app's scheme in the app's pieces and
// written by the host as they are read. Prints the seconds from asking to the host's reply, and how far the host process's
// resident memory rose over that time (its peak, reset just before), beside the file's size.
// Targets: under 2 s, and a rise under twice the file. Prints figures, asserts nothing.
import { readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { it } from "vitest";
import { SAVE_PIECE_BYTES } from "../../../app/frontend/src/shell/export/savePiece.ts";
import { perTestWindows } from "../harness.ts";
import { saveDialogTo } from "../saveDialog.ts";

const SIZE = 100 * 1024 * 1024;
const current = perTestWindows();

function status(pid: number, field: string): number {
  const line = readFileSync(`/proc/${pid}/status`, "utf8").split("\n").find((l) => l.startsWith(`${field}:`));
  return Number(line?.split(/\s+/)[1] ?? NaN) * 1024;
}

it("prints the save of a 100 MiB file through the post to the app's scheme", async () => {
  const w = await current.open();
  const chosen = join(current.home.files, "large-bundle.zip");
  const dialog = w.bridge("dialog_save", { defaultPath: "large-bundle.zip", title: "Save the redacted bundle" });
  await saveDialogTo("Save the redacted bundle", chosen);
  await dialog;
  await w.session.executeAsync(
    `const [size, done] = arguments;
     const bytes = new Uint8Array(size);
     crypto.getRandomValues(bytes.subarray(0, 65536));
     for (let i = 65536; i < size; i += 65536) bytes.copyWithin(i, 0, 65536);
     window.__bytes = bytes;
     done(true);`,
    [SIZE],
  );
  const [host] = w.windowPids();
  writeFileSync(`/proc/${host}/clear_refs`, "5");  // the host's peak starts again from what it holds now
  const before = status(host!, "VmRSS");
  const out = await w.session.executeAsync<{ ms: number; reply: string }>(
    `const [path, piece, done] = arguments;
     (async () => {
       const t0 = performance.now();
       const bytes = window.__bytes;
       const issued = JSON.parse(await window.webkit.messageHandlers.velmora.postMessage({ cmd: "save_upload", args: { path } }));
       let upload = issued.value.path, reply = "";
       // As the app's saveBinaryFile does: pieces, each but the last to the path + "/more".
       for (let at = 0; ; at += piece) {
         const end = Math.min(at + piece, bytes.length), last = end >= bytes.length;
         const response = await fetch(last ? upload : upload + "/more", { method: "POST", body: bytes.subarray(at, end), cache: "no-store" });
         reply = await response.text();
         if (last) break;
         upload = JSON.parse(reply).value.path;
       }
       done({ ms: performance.now() - t0, reply });
     })();`,
    [chosen, SAVE_PIECE_BYTES],
  );
  const peak = status(host!, "VmHWM");
  const rise = peak - before;
  console.log(`\nA ${(SIZE / 1048576).toFixed(0)} MiB file saved through posts to the app's scheme, ${SAVE_PIECE_BYTES / 1048576} MiB a piece (last reply ${out.reply})`);
  console.log(`  seconds from asking for the path to the host's reply     ${(out.ms / 1000).toFixed(2)} s    (target < 2 s)`);
  console.log(`  host resident memory rise (peak over before)             ${(rise / 1048576).toFixed(0)} MiB = ${(rise / SIZE).toFixed(2)}× the file (target < 2×)`);
  console.log(`  written                                                  ${(statSync(chosen).size / 1048576).toFixed(0)} MiB`);
});
