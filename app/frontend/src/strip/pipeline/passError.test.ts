import { describe, expect, it, vi } from "vitest";
import type { WorkerToPage } from "./protocol";
import { AGREEMENT_SCRIPT, AGREEMENT_TEXT, scriptedModel } from "./scriptedModel";
import { stripDocument } from "./stripDocument";
import { createStripWorkerHandler } from "./workerHandler";

// The battery is the one pass without model calls: make it raise, as a fault in a finder would.
vi.mock("../battery", async (importOriginal) => {
  const original = await importOriginal<typeof import("../battery")>();
  return {
    ...original,
    runStructuralBattery: () => {
      throw new TypeError("battery exploded");
    },
  };
});

describe("an error raised inside a pass", () => {
  it("rejects stripDocument", async () => {
    const model = scriptedModel(AGREEMENT_SCRIPT);
    await expect(stripDocument(AGREEMENT_TEXT, model.complete)).rejects.toThrow("battery exploded");
  });

  it("ends the worker's run with \"error\" and no table", async () => {
    const model = scriptedModel(AGREEMENT_SCRIPT);
    const sent: WorkerToPage[] = [];
    await new Promise<void>((resolve) => {
      const handle = createStripWorkerHandler({
        postMessage(message) {
          sent.push(message);
          if (message.type === "complete-req") {
            void model.complete(message.system, message.user, message.opts).then((result) =>
              handle({ type: "complete-res", reqId: message.reqId, result }),
            );
          }
          if (message.type === "error" || message.type === "done") resolve();
        },
      });
      handle({ type: "strip", text: AGREEMENT_TEXT });
    });
    expect(sent[sent.length - 1]).toEqual({ type: "error", message: "battery exploded" });
    expect(sent.some((m) => m.type === "done")).toBe(false);
    // The passes before the fault did run.
    expect(sent.filter((m) => m.type === "complete-req").length).toBeGreaterThan(0);
  });
});
