// `make eval`: recall and precision per category of the app without an engine and of two
// general-purpose libraries, on hand-written documents (a tuning half and a held-out half that the
// finders were never adjusted on) and on the templated ones. Recall is given twice: spans at least two
// thirds hidden, and spans wholly hidden. Figures only, no verdict.
import { it } from "vitest";
import { evalDocuments, type EvalDocument } from "./corpus";
import { handwrittenDocuments } from "./handwritten";
import { emptyScore, formatScore, scoreDocument } from "./score";
import { TOOLS } from "./tools";

// The hand-written documents are the figure that counts; the templated ones stay beside them.
const SETS: Record<string, () => EvalDocument[]> = {
  "hand-tuning": () => handwrittenDocuments("tuning"),
  "hand-heldout": () => handwrittenDocuments("heldout"),
  tuning: () => evalDocuments("tuning"),
  heldout: () => evalDocuments("heldout"),
};
// VELMO_EVAL_SPLIT picks sets by name, separated by commas ("hand-tuning,tuning"); unset: all of them.
const splits = process.env.VELMO_EVAL_SPLIT ? process.env.VELMO_EVAL_SPLIT.split(",") : Object.keys(SETS);
const onlyApp = process.env.VELMO_EVAL_APP_ONLY === "1";
const detail = process.env.VELMO_EVAL_DETAIL === "1";

it("prints the evaluation", async () => {
  for (const split of splits) {
    const load = SETS[split];
    if (!load) throw new Error(`no evaluation set "${split}"; the sets are ${Object.keys(SETS).join(", ")}`);
    const docs = load();
    const spans = docs.reduce((n, d) => n + d.gold.filter((g) => g.cat !== "ok").length, 0);
    const clean = docs.filter((d) => d.clean).length;
    const kind = split.startsWith("hand") ? "hand-written" : "templated";
    console.log(`\n##### ${split} (${kind}): ${docs.length} documents, ${spans} identifying spans, ${clean} documents without identifying data\n`);
    for (const tool of onlyApp ? TOOLS.slice(0, 1) : TOOLS) {
      const score = emptyScore();
      for (const d of docs) scoreDocument(score, d, await tool.mask(d.text), (label) => tool.category(label));
      console.log(formatScore(tool.name, score));
      if (detail && tool === TOOLS[0]) {
        console.log("  misses:\n    " + score.missExamples.join("\n    "));
        console.log("  false positives:\n    " + score.falsePosExamples.join("\n    "));
      }
      console.log("");
    }
  }
});
