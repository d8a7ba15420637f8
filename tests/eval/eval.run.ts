// `make eval`: recall and precision per category of the app without an engine and of two
// general-purpose libraries, on the tuning and the held-out documents. Figures only, no verdict.
import { it } from "vitest";
import { evalDocuments, type Split } from "./corpus";
import { emptyScore, formatScore, scoreDocument } from "./score";
import { TOOLS } from "./tools";

const splits: Split[] = process.env.VELMO_EVAL_SPLIT === "tuning" ? ["tuning"] : process.env.VELMO_EVAL_SPLIT === "heldout" ? ["heldout"] : ["tuning", "heldout"];
const detail = process.env.VELMO_EVAL_DETAIL === "1";

it("prints the evaluation", async () => {
  for (const split of splits) {
    const docs = evalDocuments(split);
    const spans = docs.reduce((n, d) => n + d.gold.filter((g) => g.cat !== "ok").length, 0);
    const clean = docs.filter((d) => d.clean).length;
    console.log(`\n##### ${split}: ${docs.length} documents, ${spans} identifying spans, ${clean} documents without identifying data\n`);
    for (const tool of TOOLS) {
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
