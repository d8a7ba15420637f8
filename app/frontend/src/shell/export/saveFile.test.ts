import { describe, expect, it } from "vitest";
import { saveBinaryFile, saveTextFile, type SaveDeps } from "./saveFile";

interface Call {
  command: string;
  args: Record<string, unknown>;
}

/** A host that answers the dialog with `chosen` and fails writes with `writeError` when given. */
function host(chosen: string | null, writeError?: unknown) {
  const calls: Call[] = [];
  const downloads: { name: string; blob: Blob }[] = [];
  const deps: SaveDeps = {
    insideHost: true,
    invoke: async (command, args) => {
      calls.push({ command, args });
      if (command === "dialog_save") return chosen;
      if (writeError !== undefined) throw writeError;
      return null;
    },
    download: (name, blob) => downloads.push({ name, blob }),
  };
  return { deps, calls, downloads };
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

  it("writes bytes as a list of numbers", async () => {
    const { deps, calls } = host("/tmp/b.zip");
    await saveBinaryFile("redacted-documents.zip", new Uint8Array([0x50, 0x4b, 0, 255]), "Save the redacted bundle", deps);
    expect(calls[1]).toEqual({ command: "write_binary_file", args: { path: "/tmp/b.zip", bytes: [0x50, 0x4b, 0, 255] } });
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
