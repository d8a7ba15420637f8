// A Word document's headers, footers and notes stay in its rebuilt copy, so they go through detection
// with the body: their rows are in the one table, the text export stays the body, and the Word copy
// built from the reviewed table holds none of what they named.
import { tmpdir } from "node:os";
import { describe, expect, it } from "vitest";
import { BEYOND_PLANTS, BODY_NAME, beyondBodyReport } from "../../../../../tests/fixtures/docx/beyondBodyReport";
import { unpackDocx, whereFound } from "../../../../../tests/fixtures/docx/searchPackage";
import { computeExportFacts, keptParts, rebuildDocx, scopeOfRecord, wherePlaced } from "../../export";
import { readDocument } from "../../intake/readDocument";
import { runStripWorker, type StripWorkerHandle } from "../../strip/pipeline/runStripWorker";
import { createStripWorkerHandler } from "../../strip/pipeline/workerHandler";
import type { ShellRecord } from "../state/records";
import { stripRecord, type LoopDeps } from "./processBatch";

/** The strip worker's own message handler behind a message channel, as a module worker runs it. */
function inProcessWorker(): StripWorkerHandle {
  const channel = new MessageChannel();
  const handle = createStripWorkerHandler({ postMessage: (message) => channel.port2.postMessage(message) });
  channel.port2.onmessage = (event) => handle(event.data);
  return {
    post: (message) => channel.port1.postMessage(message),
    listen: (onMessage) => {
      channel.port1.onmessage = (event) => onMessage(event.data);
    },
    terminate: () => {
      channel.port1.close();
      channel.port2.close();
    },
  };
}

/** The report read and stripped as the queue does it, with no engine: the model-free layers alone. */
async function strippedReport(): Promise<{ record: ShellRecord; bytes: Uint8Array; stripped: string[] }> {
  const bytes = await beyondBodyReport();
  let record: ShellRecord = await readDocument({ name: "Survey.docx", size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });
  const stripped: string[] = [];
  const deps: Pick<LoopDeps, "loadProtectedTerms" | "ensureEngine" | "runStrip" | "patch" | "progress" | "isQueued" | "toast"> = {
    loadProtectedTerms: () => [],
    ensureEngine: async () => ({ ok: false, error: { kind: "nobinary" } }),
    runStrip: (text, onProgress) => {
      stripped.push(text);
      return runStripWorker(text, onProgress, null, inProcessWorker);
    },
    patch: (_id, patch) => (record = { ...record, ...patch }),
    progress: () => {},
    isQueued: () => true,
    toast: () => {},
  };
  await stripRecord(record, deps as LoopDeps);
  return { record, bytes, stripped };
}

describe("a Word document's headers, footers and footnotes", () => {
  it("go through the strip after the body, and their rows are in the table saying where they stand", async () => {
    const { record, stripped } = await strippedReport();
    expect(stripped).toHaveLength(1);
    for (const plant of BEYOND_PLANTS) {
      expect(stripped[0]).toContain(plant.name);
      expect(stripped[0].indexOf(plant.name)).toBeGreaterThan(stripped[0].indexOf(BODY_NAME));
    }
    const rows = record.entities ?? [];
    const parts = keptParts(record.docx!.items);
    const placeOf = (text: string) => wherePlaced(text, record.text ?? "", parts);
    expect(
      BEYOND_PLANTS.flatMap((plant) => [plant.name, plant.phone]).map((text) => {
        const row = rows.find((r) => r.text === text);
        return [text, row?.dead ? "left visible" : row ? "masked" : "no row", placeOf(text)];
      }),
    ).toEqual(BEYOND_PLANTS.flatMap((plant) => [plant.name, plant.phone].map((text) => [text, "masked", `in a ${plant.place}`])));
    expect(rows.some((r) => r.text === BODY_NAME)).toBe(true);
    expect(placeOf(BODY_NAME)).toBeUndefined();
    expect(record.keptPartsDetected).toBe(true);
  });

  it("stay out of the text export, which is the body as before", async () => {
    const { record } = await strippedReport();
    expect(record.text).toContain(BODY_NAME);
    const facts = computeExportFacts(record)!;
    for (const plant of BEYOND_PLANTS) {
      expect(record.text).not.toContain(plant.name);
      expect(facts.red).not.toContain(plant.phone);
    }
    expect(facts.red).not.toContain(BODY_NAME);
    expect(facts.exportBlocked).toBe(false);
    // The receipt lists the parts as left out of the text, and no longer says they missed the table.
    const line = scopeOfRecord(record).receiptLine;
    expect(line).toContain(
      "Read out of it but NOT in this export: headers, footers, footnotes and document properties — headers, footers and footnotes went through the entity table with the body, and the Word copy keeps them, masked with its rows; document properties did not.",
    );
    expect(line).not.toContain("none of that went through the entity table");
  });

  it("leave the Word copy rebuilt from the reviewed table without any of their names or numbers", async () => {
    const { record, bytes } = await strippedReport();
    const made = await rebuildDocx(bytes, record.entities ?? []);
    if (!made.ok) throw new Error(made.error);
    const files = unpackDocx(made.bytes, tmpdir());
    expect([...files.keys()].filter((name) => /header|footer|footnotes/.test(name)).length).toBeGreaterThanOrEqual(3);
    const left = [...BEYOND_PLANTS.flatMap((p) => [p.name, p.phone]), BODY_NAME].flatMap((text) => whereFound(files, text).map((path) => `${text}: ${path}`));
    expect(left).toEqual([]);
  });
});
