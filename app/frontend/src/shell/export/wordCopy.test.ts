import { describe, expect, it } from "vitest";
import { officeLetter, letterRows } from "../../../../../tests/fixtures/docx/officeLetter";
import type { ExportRecord } from "../../export";
import { readDocument } from "../../intake/readDocument";
import { openZip } from "../../intake/zip/openZip";
import { NO_SOURCE, wordCopy } from "./wordCopy";

async function letterRecord(): Promise<{ record: ExportRecord; bytes: Uint8Array }> {
  const bytes = await officeLetter();
  const read = await readDocument({ name: "Letter.docx", size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });
  return { record: { ...read, entities: letterRows().map((r) => ({ ...r, cat: "person", prov: "one pass", occ: 1, status: "confirmed" })) }, bytes };
}

describe("the export screen's Word document", () => {
  it("is the rebuilt file under the document's name, or says why there is none", async () => {
    const { record, bytes } = await letterRecord();
    const made = await wordCopy(record, "Letter", false, async () => bytes);
    if (!made.ok) throw new Error(made.error);
    expect(made.name).toBe("Letter.redacted.docx");
    expect(openZip(made.bytes).names).toContain("word/document.xml");
    expect(await wordCopy(record, "Letter", false, async () => undefined)).toEqual({ ok: false, error: NO_SOURCE });
  });
});
