import { describe, expect, it, vi } from "vitest";
import { LETTER_NAMES, letterRows, officeLetter } from "../../../../../tests/fixtures/docx/officeLetter";
import { auditDocx, buildBulkArchive, type ExportRecord } from "../../export";
import { openZip } from "../../intake/zip/openZip";
import { readDocument } from "../../intake/readDocument";
import type { EntityRecord } from "../../strip/table/types";
import { ownFormatCopies, wordArchiveCopy, type OwnFormatWriter } from "./ownFormat";

const entities = (): EntityRecord[] =>
  letterRows().map((r) => ({ ...r, cat: r.cls === "PERSON" ? "person" : "company", prov: "one pass", occ: 1, status: "confirmed" }));

async function wordRecord(id: string, extra: Partial<ExportRecord> = {}): Promise<{ record: ExportRecord; bytes: Uint8Array }> {
  const bytes = await officeLetter();
  const read = await readDocument({ name: `${id}.docx`, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });
  const record: ExportRecord = {
    ...read,
    id,
    entities: entities(),
    reviewed: true,
    engineComplete: true,
    completeBy: { wide: true },
    modelVerdict: { state: "verified" },
    ...extra,
  };
  return { record, bytes };
}

const textRecord = (id: string, extra: Partial<ExportRecord> = {}): ExportRecord => ({
  id,
  name: `${id}.txt`,
  badge: "TXT",
  state: "ready",
  statusLabel: "Redacted",
  text: "Margaret Okafor called.",
  entities: entities(),
  reviewed: true,
  engineComplete: true,
  completeBy: { wide: true },
  modelVerdict: { state: "verified" },
  ...extra,
});

describe("documents in their own format in the bulk archive", () => {
  it("rebuilds only the reviewed records whose format the setting names and that have a writer", async () => {
    const { record: letter } = await wordRecord("letter");
    const { record: unreviewed } = await wordRecord("draft", { reviewed: false });
    const pdf = textRecord("scan", { name: "scan.pdf", pdf: { metaFinds: [], annotations: [], summary: "1 page" } as unknown as ExportRecord["pdf"] });
    const writer = vi.fn<OwnFormatWriter>(async () => ({ ext: "docx", bytes: new Uint8Array([1, 2, 3]) }));
    const queue = [letter, unreviewed, pdf, textRecord("notes")];

    const copies = await ownFormatCopies(queue, new Set(["docx", "pdf"]), { docx: writer });
    expect([...copies.keys()]).toEqual(["letter"]);
    expect(writer).toHaveBeenCalledTimes(1);
    expect(await ownFormatCopies(queue, new Set(), { docx: writer })).toEqual(new Map());
    expect(writer).toHaveBeenCalledTimes(1);
  });

  it("puts a rebuilt .docx into the archive under its own extension, named in the manifest; text documents stay text", async () => {
    const { record: letter, bytes } = await wordRecord("letter");
    const notes = textRecord("notes");
    const copy = await wordArchiveCopy(letter, async (id) => (id === "letter" ? bytes : undefined));
    const archive = buildBulkArchive([letter, notes], "2026-03-01 09:00", [], new Map([["letter", copy]]));
    if (!archive.ok) throw new Error(archive.error);
    expect(archive.included.map((d) => d.entry)).toEqual(["letter.redacted.docx", "notes.redacted.txt"]);

    const zip = openZip(archive.bytes);
    expect(zip.names).toEqual(["MANIFEST.txt", "redacted/letter.redacted.docx", "redacted/notes.redacted.txt"]);
    const manifest = new TextDecoder().decode(await zip.read("MANIFEST.txt"));
    expect(manifest).toContain("letter.redacted.docx");
    const docx = (await zip.read("redacted/letter.redacted.docx"))!;
    expect(docx).toEqual(copy.bytes);
    expect(await auditDocx(docx, letter.entities ?? [])).toEqual([]);
    const raw = new TextDecoder().decode(docx);
    for (const name of LETTER_NAMES) expect(raw).not.toContain(name);
    expect(new TextDecoder().decode(await zip.read("redacted/notes.redacted.txt"))).toBe("[Person1] called.");
  });

  it("fails the copy, not silently the text, when the original file is gone", async () => {
    const { record } = await wordRecord("letter");
    await expect(wordArchiveCopy(record, async () => undefined)).rejects.toThrow("no longer at hand");
  });
});
