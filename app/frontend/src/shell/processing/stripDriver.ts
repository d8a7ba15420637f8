// The one place the shell reaches the strip pipeline: a worker per document, its model calls relayed
// to the local completion call, or a model-free run when there is no engine.
import { runStripWorker } from "../../strip/pipeline/runStripWorker";
import type { ReviewRows } from "../../strip/table";
import { completeLocal } from "../engine/hostCommands";

export function runStrip(text: string, onProgress: (label: string, pct: number) => void, withModel: boolean): Promise<ReviewRows> {
  return runStripWorker(text, onProgress, withModel ? completeLocal : null);
}
