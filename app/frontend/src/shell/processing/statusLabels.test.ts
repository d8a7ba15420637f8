import { describe, expect, it } from "vitest";
import { stripBarFill, stripPercent } from "./progress";
import {
  badgeTone,
  dropFailuresToast,
  enginePhrase,
  heldWellText,
  queueCounts,
  redactedLabel,
  redactedToast,
  unavailableLabel,
} from "./statusLabels";

describe("row labels", () => {
  it.each([
    ["refused", "model refused (hash mismatch)"],
    ["nomodel", "no model installed"],
    ["nobinary", "no engine installed"],
    ["spawn", "engine offline"],
    ["unreachable", "engine offline"],
  ] as const)("engine failure %s → %s", (kind, phrase) => expect(enginePhrase(kind)).toBe(phrase));

  it.each([
    [0, "Read — engine offline; select text to redact manually"],
    [1, "Read — engine offline; 1 protected term marked, select text to redact more"],
    [2, "Read — engine offline; 2 protected terms marked, select text to redact more"],
    [1200, "Read — engine offline; 1,200 protected terms marked, select text to redact more"],
  ])("%i protected terms", (n, label) => expect(unavailableLabel("engine offline", n, "en-GB")).toBe(label));

  it.each([
    [true, 12345, "Redacted — 12,345 entities found"],
    [false, 3, "Redacted — INCOMPLETE: a model step failed; export is held"],
  ])("complete %s", (complete, n, label) => expect(redactedLabel(complete, n, "en-GB")).toBe(label));

  it("toast after a complete run", () => {
    expect(redactedToast("memo.docx", 7)).toBe("memo.docx redacted — 7 entities ready for your review");
  });

  it.each([
    ["Held — scanned pages need OCR", "Held — scanned pages need OCR"],
    ["x".repeat(45), "x".repeat(45)],
    ["x".repeat(46), "Held"],
    [undefined, "Held"],
  ])("held well for %j", (reason, shown) => expect(heldWellText(reason)).toBe(shown));
});

describe("drop and queue texts", () => {
  it.each([
    [["a"], "1 item(s) couldn’t be read from the drop: a"],
    [["a", "b/", "c"], "3 item(s) couldn’t be read from the drop: a, b/, c"],
    [["a", "b", "c", "d"], "4 item(s) couldn’t be read from the drop: a, b, c…"],
  ])("%j", (names, text) => expect(dropFailuresToast(names)).toBe(text));

  it.each([
    [["ready", "reading", "stripping"], "1 ready"],
    [["ready", "held", "error", "ready"], "2 ready · 2 held"],
    [[], "0 ready"],
  ])("queue heading for %j", (states, text) => expect(queueCounts(states)).toBe(text));

  it.each([
    ["PDF", "red"],
    ["DOCX", "blue"],
    ["DOC", "blue"],
    ["TXT", "grey"],
    ["FILE", "grey"],
  ])("badge %s is %s", (badge, tone) => expect(badgeTone(badge)).toBe(tone));
});

describe("progress bar", () => {
  it.each([
    [undefined, 0, 2],
    [0, 0, 2],
    [1.4, 1, 2],
    [37, 37, 37],
    [99, 99, 99],
    [140, 100, 100],
    [Number.NaN, 0, 2],
  ])("pct %s shows %i and fills %i", (pct, shown, fill) => {
    expect(stripPercent(pct)).toBe(shown);
    expect(stripBarFill(pct)).toBe(fill);
  });
});
