import { describe, expect, it } from "vitest";
import { PASS_LABELS, progressPercent, progressText } from "./progress";

const state = (estimate: number, calls: number, elapsed: number, found = 0, label = "L") => ({
  label,
  found,
  estimate,
  calls,
  elapsed,
});

describe("progress", () => {
  it.each([
    ["no estimate yet", state(0, 0, 0), 4, "L · 0 model looks"],
    ["a quarter, with the time left", state(40, 10, 20), 25, "L · 10/40 model looks · ~60s left"],
    ["fewer than nine calls: no time part", state(40, 8, 20), 20, "L · 8/40 model looks"],
    ["found is shown when above 0", state(40, 9, 9, 3), 23, "L · 9/40 model looks · 3 found · ~30s left"],
    ["never below ten seconds", state(100, 95, 10), 95, "L · 95/100 model looks · ~10s left"],
    ["over the estimate: 97 and ten seconds", state(40, 50, 20), 97, "L · 50/40 model looks · ~10s left"],
    ["minutes from 90 seconds on", state(1000, 10, 10), 1, "L · 10/1,000 model looks · ~17 min left"],
    ["half up: 12.5 % → 13", state(80, 10, 10), 13, "L · 10/80 model looks · ~70s left"],
    ["half up: 85 s → 90 s", state(190, 20, 10), 11, "L · 20/190 model looks · ~90s left"],
    ["half up: 150 s → 3 min", state(320, 20, 10), 6, "L · 20/320 model looks · ~3 min left"],
    ["rate counts at least one second", state(20, 10, 0.2), 50, "L · 10/20 model looks · ~10s left"],
  ])("%s", (_name, s, percent, text) => {
    expect(progressPercent(s)).toBe(percent);
    expect(progressText(s)).toBe(text);
  });

  it("labels the passes in the user's words", () => {
    expect(PASS_LABELS).toEqual({
      start: "Pass 1 of 3 — reading every chunk for identities",
      span: "Pass 1 of 3 — reading the document for identities",
      rails: "Pass 1 of 3 — checking the document’s own defined terms",
      residue: "Pass 2 of 3 — re-reading the redacted copy for anything left behind",
      suspicion: "Pass 3 of 3 — double-checking suspicious leftovers",
    });
  });
});
