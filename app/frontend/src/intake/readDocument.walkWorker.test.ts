// Intake where the engine has workers: PDFs are walked in the walk worker, here a stand-in that runs the
// real walker in this thread and answers as the worker does.
import { afterAll, beforeAll, expect, it, vi } from "vitest";
import { makePdf, textPage } from "../../../../tests/fixtures/pdf/pdfFixtures";
import { nodePdfSetup } from "../../../../tests/fixtures/pdf/nodePdfSetup";
import type { WalkReply, WalkRequest } from "./pdf/walkMessages";
import { walkPdf } from "./pdf/walkPdf";
import { readDocument } from "./readDocument";

const started: StandInWalkWorker[] = [];

class StandInWalkWorker {
  private listeners: ((event: { data: WalkReply }) => void)[] = [];
  constructor() {
    started.push(this);
  }
  addEventListener(type: string, listener: (event: { data: WalkReply }) => void): void {
    if (type === "message") this.listeners.push(listener);
  }
  postMessage({ walk, bytes }: WalkRequest): void {
    void walkPdf(bytes, nodePdfSetup()).then((result) => {
      for (const listener of this.listeners) listener({ data: { walk, result } });
    });
  }
  terminate(): void {}
}

beforeAll(() => vi.stubGlobal("Worker", StandInWalkWorker));
afterAll(() => vi.unstubAllGlobals());

it("reads PDFs dropped together through one walk worker", async () => {
  const names = ["Margaret Tan", "Priya Raman", "Jonas Pettersen"];
  const files = await Promise.all(
    names.map(async (name, i) => {
      const bytes = await makePdf({ pages: [textPage([`Lease signed by ${name}`])] });
      return { name: `lease-${i}.pdf`, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer };
    }),
  );
  const records = await Promise.all(files.map((file) => readDocument(file)));
  expect(records.map((record) => [record.state, record.text])).toEqual(names.map((name) => ["ready", `Lease signed by ${name}`]));
  expect(started).toHaveLength(1);
});
