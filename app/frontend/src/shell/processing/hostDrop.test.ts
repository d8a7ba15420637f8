import { describe, expect, it } from "vitest";
import { DROP_PATH, takeHostDrop, type HostDropDeps } from "./hostDrop";

const token = (n: number) => n.toString(16).padStart(64, "0");

/** A host that answers `manifest` and serves each token's bytes once, like the real one. */
function host(manifest: unknown, served: Record<string, string>) {
  const fetched: string[] = [];
  const deps: HostDropDeps = {
    takeDrop: async () => manifest,
    async fetchBytes(path) {
      fetched.push(path);
      const key = path.slice(DROP_PATH.length);
      if (!(key in served)) throw new Error("403 Forbidden");
      const bytes = served[key];
      delete served[key];
      return new Blob([bytes]);
    },
  };
  return { deps, fetched };
}

async function contents(files: File[]) {
  return Promise.all(files.map(async (f) => [f.name, await f.text()]));
}

describe("takeHostDrop", () => {
  it("builds the dropped files in the drop's order with their own names, and lists what could not be read", async () => {
    const manifest = {
      files: [
        { name: "case/brief.txt", size: 5, token: token(1) },
        { name: "case/exhibits/a.md", size: 2, token: token(2) },
        { name: "case/gone.txt", size: 9, token: token(3) },
        { name: "loose.txt", size: 0, token: token(4) },
        { name: "case/z.txt", size: 1, token: token(5) },
        { name: "case/y.txt", size: 1, token: token(6) },
      ],
      failures: ["locked.txt", "private/"],
      refused: false,
    };
    const { deps, fetched } = host(manifest, {
      [token(1)]: "brief",
      [token(2)]: "aa",
      [token(4)]: "",
      [token(5)]: "z",
      [token(6)]: "y",
    });
    const out = await takeHostDrop(deps);
    expect(await contents(out.files)).toEqual([
      ["brief.txt", "brief"],
      ["a.md", "aa"],
      ["loose.txt", ""],
      ["z.txt", "z"],
      ["y.txt", "y"],
    ]);
    expect(out.failures).toEqual(["locked.txt", "private/", "gone.txt"]);
    expect(fetched.sort()).toEqual([1, 2, 3, 4, 5, 6].map((n) => DROP_PATH + token(n)));
  });

  it("a refused or empty drop gives nothing and fetches nothing", async () => {
    for (const refused of [true, false]) {
      const { deps, fetched } = host({ files: [], failures: [], refused }, {});
      expect(await takeHostDrop(deps)).toEqual({ files: [], failures: [] });
      expect(fetched).toEqual([]);
    }
  });

  it.each([
    ["no answer", null],
    ["files missing", { failures: [], refused: false }],
    ["a token that is not 64 hexadecimal digits", { files: [{ name: "a", size: 1, token: "../index.html" }], failures: [], refused: false }],
    ["an entry without a name", { files: [{ name: "", size: 1, token: token(1) }], failures: [], refused: false }],
    ["a failure that is not a name", { files: [], failures: [7], refused: false }],
  ])("rejects a malformed answer (%s) before fetching anything", async (_what, manifest) => {
    const { deps, fetched } = host(manifest, {});
    await expect(takeHostDrop(deps)).rejects.toThrow("malformed");
    expect(fetched).toEqual([]);
  });

  it("a bridge failure rejects with its own message", async () => {
    const deps: HostDropDeps = {
      takeDrop: () => Promise.reject(new Error("bridge: not running inside the host")),
      fetchBytes: () => Promise.reject(new Error("unused")),
    };
    await expect(takeHostDrop(deps)).rejects.toThrow("bridge: not running inside the host");
  });
});
