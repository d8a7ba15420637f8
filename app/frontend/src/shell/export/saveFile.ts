import { INSIDE_HOST, invokeHost } from "../engine";
import { messageOf } from "./exportView";

/** What saving needs from its surroundings: the host bridge inside the host, a download outside it. */
export interface SaveDeps {
  insideHost: boolean;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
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

const liveDeps: SaveDeps = { insideHost: INSIDE_HOST, invoke: invokeHost, download: browserDownload };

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

/** The same for bytes (the bulk archive, a redacted PDF), written with `write_binary_file`. */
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
  await call(deps, "write_binary_file", { path, bytes: Array.from(bytes) });
  return path;
}
