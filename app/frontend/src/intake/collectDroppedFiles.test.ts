import { describe, expect, it } from "vitest";
import { collectDroppedFiles, type Drop, type DropEntry, type DropItem } from "./collectDroppedFiles";

interface FakeFile {
  name: string;
}

const file = (name: string, fails = false): DropEntry<FakeFile> => ({
  name,
  isFile: true,
  isDirectory: false,
  file: (ok, err) => (fails ? err?.(new Error("NotFoundError")) : ok({ name })),
});

/** A folder whose listing arrives in the given batches; `failAfter` batches, the next read fails. */
function folder(name: string, batches: DropEntry<FakeFile>[][], failAfter?: number): DropEntry<FakeFile> & { reads: number } {
  const entry = {
    name,
    isFile: false,
    isDirectory: true,
    reads: 0,
    createReader: () => {
      let next = 0;
      return {
        readEntries: (ok: (e: DropEntry<FakeFile>[]) => void, err?: (e: unknown) => void) => {
          entry.reads += 1;
          if (failAfter !== undefined && next === failAfter) return err?.(new Error("NotReadableError"));
          // Asynchronous like the real reader, so batches interleave with the walk.
          queueMicrotask(() => ok(batches[next++] ?? []));
        },
      };
    },
  };
  return entry;
}

const item = (entry: DropEntry<FakeFile> | null): DropItem<FakeFile> => ({ webkitGetAsEntry: () => entry });
const drop = (entries: (DropEntry<FakeFile> | null)[], flat: FakeFile[] = []): Drop<FakeFile> => ({
  items: entries.map(item),
  files: flat,
});
const names = (files: FakeFile[]) => files.map((f) => f.name);

describe("collectDroppedFiles", () => {
  it("returns the flat list unchanged when no item offers an entry", async () => {
    const flat = [{ name: "a.txt" }, { name: ".hidden" }];
    const result = await collectDroppedFiles(drop([null, null], flat));
    expect(result.files).toEqual(flat);
    expect(result.failures).toEqual([]);
  });

  it("walks folders depth-first in order, batch by batch, until an empty batch", async () => {
    const inner = folder("inner", [[file("i1.txt")], [file("i2.txt")]]);
    const top = folder("top", [[file("a.txt"), inner], [file("b.txt")], [file("c.txt")]]);
    const result = await collectDroppedFiles(drop([file("first.txt"), top, file("last.txt")]));
    expect(names(result.files)).toEqual(["first.txt", "a.txt", "i1.txt", "i2.txt", "b.txt", "c.txt", "last.txt"]);
    expect(result.failures).toEqual([]);
    // Three full batches and the empty one that ends the listing.
    expect(top.reads).toBe(4);
  });

  it("skips hidden files and hidden folders with all they hold", async () => {
    const hiddenFolder = folder(".git", [[file("config"), folder("objects", [[file("pack")]])]]);
    const top = folder("project", [[file(".DS_Store"), hiddenFolder, file("readme.md")]]);
    const result = await collectDroppedFiles(drop([top, file(".env"), folder(".cache", [[file("x")]])]));
    expect(names(result.files)).toEqual(["readme.md"]);
    expect(hiddenFolder.reads).toBe(0);
  });

  it("skips Office lock files inside folders at every depth, and hands on one dropped by itself for intake to refuse", async () => {
    const sub = folder("drafts", [[file("~$draft.docx"), file("draft.docx")]]);
    const top = folder("case", [[file("~$port.docx"), file("report.docx"), sub, file("~$udget.xlsx"), file("budget~$.txt")]]);
    // A folder whose name begins "~$" is no lock file: only files are.
    const odd = folder("~$folder", [[file("kept.txt")]]);
    const result = await collectDroppedFiles(drop([top, odd, file("~$alone.docx")]));
    expect(names(result.files)).toEqual(["report.docx", "draft.docx", "budget~$.txt", "kept.txt", "~$alone.docx"]);
    expect(result.failures).toEqual([]);
  });

  it("lists a file that cannot be had and goes on", async () => {
    const top = folder("docs", [[file("a.txt"), file("locked.docx", true), file("b.txt")]]);
    const result = await collectDroppedFiles(drop([top, file("gone.pdf", true)]));
    expect(names(result.files)).toEqual(["a.txt", "b.txt"]);
    expect(result.failures).toEqual(["locked.docx", "gone.pdf"]);
  });

  it("lists a folder whose listing fails and keeps what came before", async () => {
    const broken = folder("broken", [[file("early.txt"), folder("sub", [[file("deep.txt")]])], [file("never.txt")]], 1);
    const result = await collectDroppedFiles(drop([broken, folder("fine", [[file("ok.txt")]])]));
    expect(names(result.files)).toEqual(["early.txt", "deep.txt", "ok.txt"]);
    expect(result.failures).toEqual(["broken/"]);
  });

  it("lists a folder or file entry that offers no way to read it", async () => {
    const noReader: DropEntry<FakeFile> = { name: "odd", isFile: false, isDirectory: true };
    const noFile: DropEntry<FakeFile> = { name: "odd.txt", isFile: true, isDirectory: false };
    const result = await collectDroppedFiles(drop([noReader, noFile]));
    expect(result).toEqual({ files: [], failures: ["odd/", "odd.txt"] });
  });

  it("passes over entries that are neither files nor folders and keeps duplicates", async () => {
    const other: DropEntry<FakeFile> = { name: "socket", isFile: false, isDirectory: false };
    const result = await collectDroppedFiles(drop([file("a.txt"), other, null, file("a.txt")]));
    expect(names(result.files)).toEqual(["a.txt", "a.txt"]);
    expect(result.failures).toEqual([]);
  });

  it("takes every entry before waiting, as a drop's items vanish after the event", async () => {
    let live = true;
    const fleeting = (entry: DropEntry<FakeFile>): DropItem<FakeFile> => ({
      webkitGetAsEntry: () => (live ? entry : null),
    });
    const pending = collectDroppedFiles({ items: [fleeting(file("a.txt")), fleeting(file("b.txt"))], files: [] });
    live = false;
    expect(names((await pending).files)).toEqual(["a.txt", "b.txt"]);
  });
});
