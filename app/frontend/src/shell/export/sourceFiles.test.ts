import { describe, expect, it } from "vitest";
import { noteQueue, rememberSource, sourceBytes } from "./sourceFiles";

const file = (text: string) => ({ name: "a.docx", size: text.length, arrayBuffer: async () => new TextEncoder().encode(text).buffer });

describe("the files kept for rebuilding", () => {
  it("keeps a file until its record has been in the queue and left it", async () => {
    rememberSource("7", file("seven"));
    noteQueue(["p1"]); // the record is not in the queue yet: its placeholder is
    expect(new TextDecoder().decode(await sourceBytes("7"))).toBe("seven");
    noteQueue(["7"]);
    expect(await sourceBytes("7")).toBeDefined();
    noteQueue([]);
    expect(await sourceBytes("7")).toBeUndefined();
  });
});
