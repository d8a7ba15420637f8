import { describe, expect, it } from "vitest";
import { heldText, progressLabel, redactedPdfName } from "./redactedPdfView";

describe("the redacted PDF panel's words", () => {
  it.each([
    [{ stage: "drawing", page: 3, pages: 12 }, "Redacting page 3 of 12…"],
    [{ stage: "writing", page: 0, pages: 1 }, "Writing the new PDF (1 page)…"],
    [{ stage: "writing", page: 0, pages: 12 }, "Writing the new PDF (12 pages)…"],
    [{ stage: "checking", page: 12, pages: 12 }, "Reading back page 12 of 12…"],
  ] as const)("%j reads %j", (progress, label) => expect(progressLabel(progress)).toBe(label));

  it("names the survivors once each", () => {
    const rows = [
      { text: "Ada Lovel", tag: "[Person1]" },
      { text: "Ada Lovel", tag: "[Person1]" },
      { text: "Quist", tag: "[Person2]" },
    ];
    expect(heldText(rows)).toBe("The written PDF still gives back 3 hidden names: Ada Lovel, Quist — it was not saved.");
    expect(heldText(rows.slice(2))).toBe("The written PDF still gives back 1 hidden name: Quist — it was not saved.");
  });

  it.each([
    ["contract.pdf", "contract.redacted.pdf"],
    ["bundle.v2.PDF", "bundle.v2.redacted.pdf"],
    ["noextension", "noextension.redacted.pdf"],
  ])("proposes %s as %s", (name, proposed) => expect(redactedPdfName(name)).toBe(proposed));
});
