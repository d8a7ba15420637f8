import { describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { EntityRecord } from "../strip/table/types";
import { buildBulkArchive } from "./archive";
import type { ExportRecord } from "./exportRecord";
import { ownFormatEntryName, type OwnFormatMode } from "./ownFormat";

const person: EntityRecord = { key: "e1", text: "Mira Vos", tag: "[Person1]", cat: "person", prov: "one pass", occ: 1, status: "confirmed", cls: "PERSON" };

function doc(id: string, name: string): ExportRecord {
  return {
    id,
    name,
    badge: "PDF",
    state: "ready",
    statusLabel: "Redacted — 1 entity found",
    text: "Mira Vos signed.",
    entities: [person],
    reviewed: true,
    engineComplete: true,
    modelVerdict: { state: "verified" },
  };
}

// The archive as unzip lists and reads it: entry names, and the manifest's text.
function readBack(bytes: Uint8Array): { names: string[]; manifest: string; pdf?: string } {
  const dir = mkdtempSync(join(tmpdir(), "own-"));
  try {
    const path = join(dir, "a.zip");
    writeFileSync(path, bytes);
    const names = execFileSync("unzip", ["-Z1", path], { encoding: "utf8" }).trim().split("\n");
    const manifest = execFileSync("unzip", ["-p", path, "MANIFEST.txt"], { encoding: "utf8" });
    const pdfName = names.find((n) => n.endsWith(".pdf"));
    // unzip reads "[…]" in a name as a pattern; Python's reader takes the name as it is.
    const pdf = pdfName
      ? execFileSync("python3", ["-c", "import sys,zipfile;sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode('latin1'))", path, pdfName], { encoding: "latin1" })
      : undefined;
    return { names, manifest, pdf };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const records = [doc("1", "Lease Mira Vos.pdf"), doc("2", "Notes.pdf")];
const files = new Map([["1", { extension: ".pdf", bytes: new TextEncoder().encode("%PDF-1.5 rebuilt") }]]);

describe("documents in their own format in the bulk archive", () => {
  it.each<[OwnFormatMode, string[]]>([
    ["text", ["MANIFEST.txt", "redacted/Lease [Person1].redacted.txt", "redacted/Notes.redacted.txt"]],
    ["beside", ["MANIFEST.txt", "redacted/Lease [Person1].redacted.txt", "redacted/Lease [Person1].redacted.pdf", "redacted/Notes.redacted.txt"]],
    // A document without a rebuilt file still goes as its text.
    ["instead", ["MANIFEST.txt", "redacted/Lease [Person1].redacted.pdf", "redacted/Notes.redacted.txt"]],
  ])("%s", (mode, names) => {
    const archive = buildBulkArchive(records, "2027-01-05 06:00", [], { mode, files });
    if (!archive.ok) throw new Error(archive.error);
    const read = readBack(archive.bytes);
    expect(read.names).toEqual(names);
    for (const name of names.slice(1)) expect(read.manifest).toContain(`  ${name}\n`);
    if (mode !== "text") expect(read.pdf).toBe("%PDF-1.5 rebuilt");
  });

  it.each([
    ["Lease.redacted.txt", ".pdf", "Lease.redacted.pdf"],
    ["Lease (2).redacted.txt", ".docx", "Lease (2).redacted.docx"],
  ])("names %s's %s entry %s", (text, extension, own) => expect(ownFormatEntryName(text, extension)).toBe(own));
});
