// Damaged files of every route through intake: whatever the bytes, the result is a record, never a throw.
import { beforeAll, describe, expect, it } from "vitest";
import { forensicLetter } from "../../../../tests/fixtures/docx/packageDocuments";
import { tinyPng } from "../../../../tests/fixtures/docx/tinyPng";
import { CUSTOM_XML_PARTS, docxCases, MODERN_COMMENT_PARTS, repack } from "../../../../tests/fixtures/docx/wordParts";
import { collectingStrayRejections, nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import { appendIncrementalUpdate, encryptedPdf, pdfFixtures } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { setDefaultPdfSetup } from "./pdf/pdfSetup";
import { type IntakeFile, readDocument } from "./readDocument";
import type { IntakeRecord } from "./documentRecord";

beforeAll(() => setDefaultPdfSetup(nodePdfSetup()));

// mulberry32: seeded, so a failing case can be replayed from its seed and index.
function randomSource(seed: number): (below: number) => number {
  let state = seed >>> 0;
  return (below) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 2 ** 32) * below);
  };
}

/** Damaged copies of `base`: bit flips, cuts, a run of garbage written over it, or a slice taken out. */
function mutations(base: Uint8Array, seed: number, count: number): Uint8Array[] {
  const random = randomSource(seed);
  return Array.from({ length: count }, (_, n) => {
    switch (n % 4) {
      case 0:
      case 1: {
        const copy = base.slice();
        for (let flips = 1 + random(8); flips > 0; flips -= 1) copy[random(copy.length)] ^= 1 << random(8);
        return copy;
      }
      case 2:
        return base.slice(0, random(base.length));
      default: {
        const copy = base.slice();
        const at = random(copy.length);
        if (random(2) === 0) {
          for (let i = at; i < Math.min(copy.length, at + 1 + random(64)); i += 1) copy[i] = random(256);
          return copy;
        }
        const cut = 1 + random(64);
        return Uint8Array.from([...copy.subarray(0, at), ...copy.subarray(at + cut)]);
      }
    }
  });
}

function asFile(name: string, bytes: Uint8Array): IntakeFile {
  return { name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer };
}

const COUNT_OR_GROUPED = /^\d{1,3}(,\d{3})* words? · /;
// What a fault in our own reading code looks like once intake has folded it into a reason.
const RUNTIME_FAULT = /Cannot read propert|Cannot set propert|is not a function|is not iterable|is not defined|Maximum call stack|Invalid array length/;

/** The record's shape as every later stage relies on it, whatever the file was. */
function expectValidRecord(rec: IntakeRecord, name: string, ownCode: boolean): void {
  expect(rec.name).toBe(name);
  expect(["ready", "held", "error"]).toContain(rec.state);
  expect(rec.docx !== undefined && rec.pdf !== undefined).toBe(false);
  if (rec.state === "ready") {
    expect(["Read", "Read — with warnings", "Read — holds hidden text"]).toContain(rec.statusLabel);
    expect(typeof rec.text).toBe("string");
    expect(Number.isInteger(rec.words) && rec.words! >= 0).toBe(true);
    expect(rec.entities).toEqual([]);
    expect(rec.warnings!.every((warning) => typeof warning === "string" && warning !== "")).toBe(true);
    expect(rec.meta).toMatch(COUNT_OR_GROUPED);
    expect(rec.reason).toBeUndefined();
  } else {
    expect(rec.statusLabel).toBe("Held");
    expect(rec.reason).toMatch(rec.state === "error" ? /^(Couldn’t read this file: \S|This (Word document|PDF) is damaged or incomplete — )/ : /^\S/);
    // A damaged file's reason is the user's; the reader's own words stay beside it as details.
    if (rec.reason!.includes("damaged")) expect(rec.reasonDetail).toMatch(/\S/);
    for (const field of ["text", "words", "entities", "warnings", "meta"] as const) expect(rec[field]).toBeUndefined();
    // The ZIP reader and the Word walker refuse damage with their own messages, never by crashing.
    if (ownCode) expect(`${rec.reason} ${rec.reasonDetail ?? ""}`).not.toMatch(RUNTIME_FAULT);
  }
}


interface Family {
  name: string;
  bases: () => Promise<Uint8Array[]>;
  perBase: number;
}

const utf8 = new TextEncoder();

const FAMILIES: Family[] = [
  {
    // Stored entries, so that most flips land in the XML text rather than in a deflate stream.
    name: "letter.docx",
    bases: async () => {
      const letter = await forensicLetter();
      return [
        await repack(letter, { store: true, add: [...MODERN_COMMENT_PARTS, ...CUSTOM_XML_PARTS] }),
        await repack(letter, { add: CUSTOM_XML_PARTS }),
      ];
    },
    perBase: 700,
  },
  {
    name: "cases.docx",
    bases: async () => [docxCases.nestedChanges(), docxCases.hiddenRuns(), docxCases.malformedMain(), docxCases.pictureOnly(tinyPng())],
    perBase: 250,
  },
  {
    name: "scan.pdf",
    bases: async () => [
      await pdfFixtures.text(),
      await pdfFixtures.form(),
      await pdfFixtures.annotated(),
      appendIncrementalUpdate(await pdfFixtures.imageOnly(), true),
      encryptedPdf({ userPassword: "", ownerPassword: "owner", text: "Owner locked text" }),
    ],
    perBase: 60,
  },
  {
    name: "notes.txt",
    bases: async () => [utf8.encode("Dear Ann Lee,\r\nplease call 0612 345 678.\n"), Uint8Array.from([0xff, 0xfe, 0x41, 0x00, 0x6e, 0x00, 0x6e, 0x00])],
    perBase: 100,
  },
];

describe("readDocument on damaged files", () => {
  it("settles every mutated fixture as a ready, held or error record", async () => {
    const outcomes: Record<string, Record<string, number>> = {};
    const stray = await collectingStrayRejections(async () => {
      for (const [f, family] of FAMILIES.entries()) {
        const tally: Record<string, number> = { ready: 0, held: 0, error: 0 };
        outcomes[family.name] = tally;
        for (const [b, base] of (await family.bases()).entries()) {
          for (const [n, bytes] of mutations(base, 7000 + 100 * f + b, family.perBase).entries()) {
            // A rejection here would itself fail the test; the label names the case to replay.
            const rec = await readDocument(asFile(family.name, bytes), { locale: "en" });
            try {
              expectValidRecord(rec, family.name, !family.name.endsWith(".pdf"));
            } catch (failure) {
              throw new Error(`${family.name} base ${b} mutation ${n}: ${(failure as Error).message}`);
            }
            tally[rec.state] += 1;
          }
        }
      }
    });
    for (const reason of stray) expect(reason).toBeInstanceOf(Error);
    // The damage reaches both the walkers' results and their refusals.
    for (const family of ["letter.docx", "cases.docx", "scan.pdf"]) {
      expect(outcomes[family].ready).toBeGreaterThan(0);
      expect(outcomes[family].held + outcomes[family].error).toBeGreaterThan(0);
    }
  }, 60000);
});
