import { INSIDE_HOST, invokeHost, settleReply } from "../engine";
import { messageOf } from "./exportView";
import { SAVE_PIECE_BYTES } from "./savePiece";

/** What saving needs from its surroundings: the host bridge inside the host, a download outside it. */
export interface SaveDeps {
  insideHost: boolean;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  /** POSTs `bytes` as the raw body to the app's own `path` and answers the reply text. */
  post(path: string, bytes: Uint8Array): Promise<string>;
  download(name: string, blob: Blob): void;
}

/** Offers a blob as a browser download under the given name (developer preview). */
export function browserDownload(name: string, blob: Blob): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.style.display = "none";
  document.body.append(link);
  link.click();
  link.remove();
  // Revoked a little later: some engines read the blob only after the click has returned.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

async function postToHost(path: string, bytes: Uint8Array): Promise<string> {
  const response = await fetch(path, {
    method: "POST",
    body: bytes as BodyInit,
    headers: { "Content-Type": "application/octet-stream" },
    cache: "no-store",
  });
  return response.text();
}

const liveDeps: SaveDeps = { insideHost: INSIDE_HOST, invoke: invokeHost, post: postToHost, download: browserDownload };

async function call(deps: SaveDeps, command: string, args: Record<string, unknown>): Promise<unknown> {
  try {
    return await deps.invoke(command, args);
  } catch (failure) {
    // The host fails with one line of text; callers want an Error carrying it unchanged.
    throw new Error(messageOf(failure));
  }
}

async function choosePath(deps: SaveDeps, name: string, title?: string): Promise<string | null> {
  const args: Record<string, unknown> = { defaultPath: name };
  if (title) args.title = title;
  const chosen = await call(deps, "dialog_save", args);
  return typeof chosen === "string" && chosen !== "" ? chosen : null;
}

/**
 * Saves a text through the native save dialog and returns the path written, or null when the user
 * cancelled. In developer preview the text is downloaded under the proposed name, which is returned.
 */
export async function saveTextFile(name: string, text: string, title?: string, deps: SaveDeps = liveDeps): Promise<string | null> {
  if (!deps.insideHost) {
    deps.download(name, new Blob([text], { type: "text/plain" }));
    return name;
  }
  const path = await choosePath(deps, name, title);
  if (path === null) return null;
  await call(deps, "write_text_file", { path, contents: text });
  return path;
}

/**
 * The same for bytes (the bulk archive, a redacted PDF or Word document). They go as the raw body of a POST to the app's own scheme,
 * under an upload path the host issues for the chosen file alone (`save_upload`), not as a list of
 * numbers through the bridge: a large archive then costs its own size, not many times it.
 */
export async function saveBinaryFile(
  name: string,
  bytes: Uint8Array,
  title?: string,
  deps: SaveDeps = liveDeps,
  type = "application/zip",
): Promise<string | null> {
  if (!deps.insideHost) {
    deps.download(name, new Blob([bytes as Uint8Array<ArrayBuffer>], { type }));
    return name;
  }
  const path = await choosePath(deps, name, title);
  if (path === null) return null;
  let upload = ((await call(deps, "save_upload", { path })) as { path: string }).path;
  try {
    // In pieces: each but the last goes to the upload path + "/more" and is answered with the next one.
    for (let at = 0; ; at += SAVE_PIECE_BYTES) {
      const end = Math.min(at + SAVE_PIECE_BYTES, bytes.length);
      const last = end >= bytes.length;
      const reply = settleReply(await deps.post(last ? upload : `${upload}/more`, bytes.subarray(at, end)));
      if (last) break;
      upload = (reply as { path: string }).path;
    }
  } catch (failure) {
    throw new Error(messageOf(failure));
  }
  return path;
}
