import { describe, expect, it } from "vitest";
import { askEngineFacts, readEngineLocations, readModelCheck, type EngineLocations, type ModelCheck } from "./hostAnswers";

describe("reading the host's answers", () => {
  it.each([
    ["null", null],
    ["a string", "model_check: failed"],
    ["an object without found", { path: "/m.gguf" }],
    ["found that is not a boolean", { found: "yes" }],
  ])("takes %s as no model check", (_, answer) => {
    expect(readModelCheck(answer)).toBeNull();
  });

  it.each([
    [{ state: "verified" }, { state: "verified" }],
    [{ state: "mismatch", found: "AB" }, { state: "mismatch", found: "AB" }],
    // A mismatch without its digest cannot be shown as one.
    [{ state: "mismatch" }, { state: "unchecked" }],
    [{ state: "unreadable" }, { state: "unreadable", error: "" }],
    [{ state: "later-state" }, { state: "later-state" }],
    [undefined, { state: "unchecked" }],
  ])("reads the verdict %j as %j", (verdict, expected) => {
    expect(readModelCheck({ found: true, path: "/m.gguf", verdict, searched: [] })?.verdict).toEqual(expected);
  });

  it("keeps only the text entries of searched and treats an empty path as none", () => {
    expect(readModelCheck({ found: false, path: "", verdict: { state: "unchecked" }, searched: ["/a", 3, "/b"] })).toEqual({
      found: false,
      path: null,
      verdict: { state: "unchecked" },
      searched: ["/a", "/b"],
    });
  });

  it.each([
    [{ port: 49331, found: "/opt/llama-server", looked: ["/x"] }, { port: 49331, found: "/opt/llama-server", looked: ["/x"] }],
    [{ port: 49331, found: null, looked: ["/x", "or set …"] }, { port: 49331, found: null, looked: ["/x", "or set …"] }],
    [{ port: 49331, found: "", looked: [] }, { port: 49331, found: null, looked: [] }],
    [{ port: 49331, found: "/x" }, null],
    [null, null],
  ])("reads engine locations %j", (answer, expected) => {
    expect(readEngineLocations(answer)).toEqual(expected);
  });
});

interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(reason: unknown): void;
}

function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

const MODEL = { found: true, path: "/models/m.gguf", verdict: { state: "verified" }, searched: ["/models/m.gguf"] };
const LOCATIONS = { port: 49331, found: null, looked: ["/app/llama-server"] };
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

function harness() {
  const model = deferred<unknown>();
  const locations = deferred<unknown>();
  const asked: string[] = [];
  const shown: { model: (ModelCheck | null)[]; locations: (EngineLocations | null)[] } = { model: [], locations: [] };
  const close = askEngineFacts(
    {
      checkModel(verify) {
        asked.push(`model_check verify=${verify}`);
        return model.promise;
      },
      getEngineLocations() {
        asked.push("engine_locations");
        return locations.promise;
      },
    },
    { model: (answer) => shown.model.push(answer), locations: (answer) => shown.locations.push(answer) },
  );
  return { model, locations, asked, shown, close };
}

describe("asking the host when the settings screen opens", () => {
  it("asks both questions at once, verification requested, before either answers", () => {
    const h = harness();
    expect(h.asked).toEqual(["model_check verify=true", "engine_locations"]);
  });

  it("fills each answer as it arrives, in any order", async () => {
    const h = harness();
    h.locations.resolve(LOCATIONS);
    await flush();
    expect(h.shown).toEqual({ model: [], locations: [LOCATIONS] });
    h.model.resolve(MODEL);
    await flush();
    expect(h.shown.model).toEqual([MODEL]);
  });

  it("counts a failed call as no answer without touching the other", async () => {
    const h = harness();
    h.model.reject("model_check: bridge gone");
    h.locations.resolve(LOCATIONS);
    await flush();
    expect(h.shown).toEqual({ model: [null], locations: [LOCATIONS] });
  });

  it("drops answers that arrive after the screen has closed", async () => {
    const h = harness();
    h.model.resolve(MODEL);
    await flush();
    h.close();
    h.locations.resolve(LOCATIONS);
    await flush();
    expect(h.shown).toEqual({ model: [MODEL], locations: [] });
  });

  it("survives a question that throws instead of rejecting", async () => {
    const shown: unknown[] = [];
    askEngineFacts(
      {
        checkModel() {
          throw new Error("no bridge");
        },
        getEngineLocations: () => Promise.resolve(LOCATIONS),
      },
      { model: (a) => shown.push(["model", a]), locations: (a) => shown.push(["locations", a]) },
    );
    await flush();
    expect(shown).toContainEqual(["model", null]);
    expect(shown).toContainEqual(["locations", LOCATIONS]);
  });
});
