import { describe, expect, it } from "vitest";
import { nextRecordId, recordBadge } from "./documentRecord";

describe("recordBadge", () => {
  it.each([
    ["report.docx", "DOCX"],
    ["notes.txt", "TXT"],
    ["README", "READ"],
    ["ab", "AB"],
    ["trailing.", "FILE"],
    ["guide.markdown", "MARK"],
    ["archive.tar.gz", "GZ"],
    [".env", "ENV"],
    ["x.y z", "Y Z"],
  ])("%s → %s", (name, badge) => {
    expect(recordBadge(name)).toBe(badge);
  });
});

describe("nextRecordId", () => {
  it("counts up in decimal, one value per call", () => {
    const first = Number(nextRecordId());
    expect(first).toBeGreaterThanOrEqual(1);
    expect([nextRecordId(), nextRecordId()]).toEqual([String(first + 1), String(first + 2)]);
  });
});
