import { describe, expect, it } from "vitest";
import { saveBinaryFile, saveTextFile, type SaveDeps } from "./saveFile";
import { SAVE_PIECE_BYTES } from "./savePiece";

interface Call {
  command: string;
  args: Record<string, unknown>;
}

/**
 * A host that answers the dialog with `chosen`, issues an upload path for the chosen file only, and
 * fails writes with `writeError` when given (a text write throws it; a posted write replies with it).
 */
function host(chosen: string | null, writeError?: unknown) {
  const calls: Call[] = [];
  const posts: { path: string; bytes: Uint8Array }[] = [];
  const downloads: { name: string; blob: Blob }[] = [];
  const deps: SaveDeps = {
    insideHost: true,
    invoke: async (command, args) => {
      calls.push({ command, args });
      if (command === "dialog_save") return chosen;
      if (command === "save_upload") {
        if (args.path !== chosen) throw `write ${String(args.path)}: not a path chosen in the save dialog`;
        return { path: "/save/" + "ab".repeat(32) };
      }
      if (writeError !== undefined) throw writeError;
      return null;
    },
    post: async (path, bytes) => {
      posts.push({ path, bytes: bytes.slice() });
      // A piece with more to follow is answered with the path of the next.
      if (path.endsWith("/more") && writeError === undefined) return JSON.stringify({ ok: true, value: { path: `/save/${posts.length}` } });
      // The host's reply text carries its error as a line of text.
      const error = writeError instanceof Error ? writeError.message : writeError;
      return JSON.stringify(writeError === undefined ? { ok: true, value: null } : { ok: false, error });
    },
    download: (name, blob) => downloads.push({ name, blob }),
  };
  return { deps, calls, posts, downloads };
}

describe("saving inside the host", () => {
  it.each<[string, string | undefined, Record<string, unknown>]>([
    ["with a title", "Save the redacted copy", { defaultPath: "a.redacted.txt", title: "Save the redacted copy" }],
    ["with the dialog's own title", undefined, { defaultPath: "a.redacted.txt" }],
  ])("opens the dialog %s, then writes the text to the chosen path", async (_, title, dialogArgs) => {
    const { deps, calls, downloads } = host("/home/u/out/a.redacted.txt");
    await expect(saveTextFile("a.redacted.txt", "[Person1] signed.", title, deps)).resolves.toBe("/home/u/out/a.redacted.txt");
    expect(calls).toEqual([
      { command: "dialog_save", args: dialogArgs },
      { command: "write_text_file", args: { path: "/home/u/out/a.redacted.txt", contents: "[Person1] signed." } },
    ]);
    expect(downloads).toEqual([]);
  });

  it("posts bytes whole and raw to the upload path issued for the chosen file", async () => {
    const { deps, calls, posts } = host("/tmp/b.zip");
    const bytes = new Uint8Array(300_000).map((_, i) => (i * 7) & 255);
    await expect(saveBinaryFile("redacted-documents.zip", bytes, "Save the redacted bundle", deps)).resolves.toBe("/tmp/b.zip");
    expect(calls).toEqual([
      { command: "dialog_save", args: { defaultPath: "redacted-documents.zip", title: "Save the redacted bundle" } },
      { command: "save_upload", args: { path: "/tmp/b.zip" } },
    ]);
    expect(posts.map((p) => p.path)).toEqual(["/save/" + "ab".repeat(32)]);
    expect(posts[0].bytes).toEqual(bytes);
  });

  it("posts a large file in pieces, each to the path the one before was answered with", async () => {
    const { deps, posts } = host("/tmp/big.zip");
    const bytes = new Uint8Array(2 * SAVE_PIECE_BYTES + 3).map((_, i) => (i * 31) & 255);
    await expect(saveBinaryFile("big.zip", bytes, undefined, deps)).resolves.toBe("/tmp/big.zip");
    expect(posts.map((p) => [p.path, p.bytes.length])).toEqual([
      ["/save/" + "ab".repeat(32) + "/more", SAVE_PIECE_BYTES],
      ["/save/1/more", SAVE_PIECE_BYTES],
      ["/save/2", 3],
    ]);
    const joined = new Uint8Array(bytes.length);
    let at = 0;
    for (const p of posts) joined.set(p.bytes, (at += p.bytes.length) - p.bytes.length);
    expect(Buffer.compare(joined, bytes)).toBe(0);  // whole arrays of this size are too big to diff
  });

  it.each<[string, Partial<SaveDeps>, RegExp]>([
    ["the host refuses an upload path", { invoke: async () => { throw "write /tmp/b.zip: not a path chosen in the save dialog"; } }, /^write \/tmp\/b\.zip: not a path chosen in the save dialog$/],
    ["the post is refused", { post: async () => JSON.stringify({ ok: false, error: "save: this upload path is unknown, used or expired" }) }, /^save: this upload path is unknown, used or expired$/],
    ["the post cannot be sent", { post: async () => { throw new TypeError("Load failed"); } }, /^Load failed$/],
    ["the reply is not the host's", { post: async () => "<html>" }, /./],
  ])("a byte save rejects with one line when %s", async (_, override, message) => {
    const made = host("/tmp/b.zip");
    const invoke = override.invoke;
    const deps: SaveDeps = {
      ...made.deps,
      ...override,
      invoke: invoke ? async (command, args) => (command === "dialog_save" ? "/tmp/b.zip" : invoke(command, args)) : made.deps.invoke,
    };
    await expect(saveBinaryFile("b.zip", new Uint8Array([1, 2]), undefined, deps)).rejects.toThrow(message);
  });

  it.each<[string, (deps: SaveDeps) => Promise<string | null>]>([
    ["text", (deps) => saveTextFile("k.txt", "x", undefined, deps)],
    ["bytes", (deps) => saveBinaryFile("k.zip", new Uint8Array([1]), undefined, deps)],
  ])("a cancelled dialog answers null and writes nothing (%s)", async (_, save) => {
    const { deps, calls } = host(null);
    await expect(save(deps)).resolves.toBeNull();
    expect(calls.map((c) => c.command)).toEqual(["dialog_save"]);
  });

  it.each<[string, unknown]>([
    ["the host's text", "write /ro/a.txt: Permission denied"],
    ["an Error", new Error("write /ro/a.txt: Permission denied")],
  ])("a failed write rejects with the message (%s)", async (_, failure) => {
    const { deps } = host("/ro/a.txt", failure);
    await expect(saveTextFile("a.txt", "x", undefined, deps)).rejects.toThrow(/^write \/ro\/a\.txt: Permission denied$/);
    await expect(saveBinaryFile("a.txt", new Uint8Array([1]), undefined, deps)).rejects.toThrow(/^write \/ro\/a\.txt: Permission denied$/);
  });
});

describe("saving in developer preview", () => {
  function preview() {
    const made = host("/never/asked");
    made.deps.insideHost = false;
    return made;
  }

  it.each<[string, (deps: SaveDeps) => Promise<string | null>, string, string]>([
    ["text", (deps) => saveTextFile("Memo.receipt.txt", "Velmora Redact — receipt ✓", "ignored", deps), "text/plain", "Velmora Redact — receipt ✓"],
    ["bytes", (deps) => saveBinaryFile("redacted-documents.zip", new TextEncoder().encode("PK…"), undefined, deps), "application/zip", "PK…"],
  ])("downloads %s under the proposed name without touching the host", async (_, save, type, content) => {
    const { deps, calls, downloads } = preview();
    const proposed = (await save(deps))!;
    expect(calls).toEqual([]);
    expect(downloads.map((d) => [d.name, d.blob.type])).toEqual([[proposed, type]]);
    expect(await downloads[0].blob.text()).toBe(content);
  });
});
