import { describe, expect, it } from "vitest";
import type { ShellRecord } from "../state/records";
import { historyRows } from "./historyView";

const record = (fields: Partial<ShellRecord> & Pick<ShellRecord, "id" | "state">): ShellRecord => ({
  name: `${fields.id}.txt`,
  badge: "TXT",
  statusLabel: "",
  ...fields,
});

describe("history rows", () => {
  it("lists every record but those being read, in queue order", () => {
    const rows = historyRows([
      record({ id: "a", state: "ready" }),
      record({ id: "p1", state: "reading", statusLabel: "Reading…" }),
      record({ id: "b", state: "held", reason: "Scanned pages" }),
      record({ id: "c", state: "stripping" }),
      record({ id: "d", state: "error", reason: "Couldn’t read this file: bad zip" }),
    ]);
    expect(rows.map((r) => r.id)).toEqual(["a", "b", "c", "d"]);
  });

  it.each([
    ["a ready record shows its meta", record({ id: "a", state: "ready", meta: "1,204 words · 3 pages", statusLabel: "Redacted — 4 entities found" }), "1,204 words · 3 pages", true, false],
    ["a ready record without meta shows its label", record({ id: "a", state: "ready", statusLabel: "Redacted — 4 entities found" }), "Redacted — 4 entities found", true, false],
    // A document being stripped shows its live progress label.
    ["a stripping record shows its progress", record({ id: "s", state: "stripping", statusLabel: "Pass 2 of 3 — the model looks again" }), "⚠ Pass 2 of 3 — the model looks again", false, false],
    ["a held record shows its reason", record({ id: "h", state: "held", statusLabel: "Held", reason: "Scanned pages need OCR" }), "⚠ Scanned pages need OCR", false, true],
    ["a held record without a reason shows its label", record({ id: "h", state: "held", statusLabel: "Held" }), "⚠ Held", false, true],
    ["an error record shows its reason", record({ id: "e", state: "error", statusLabel: "Held", reason: "Couldn’t read this file: bad zip" }), "⚠ Couldn’t read this file: bad zip", false, true],
  ])("%s", (_, input, detail, reopenable, washed) => {
    expect(historyRows([input])[0]).toMatchObject({ detail, reopenable, washed });
  });

  it.each([
    ["PDF", "red"],
    ["DOCX", "blue"],
    ["TXT", "grey"],
  ])("draws a %s badge %s", (badge, tone) => {
    expect(historyRows([record({ id: "x", state: "ready", badge })])[0].badgeTone).toBe(tone);
  });
});
