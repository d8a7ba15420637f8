// The strip worker's entry: it only dispatches messages to the pipeline's handler.
import { createStripWorkerHandler } from "./workerHandler";

const scope = globalThis as unknown as DedicatedWorkerGlobalScope;
const handle = createStripWorkerHandler({ postMessage: (message) => scope.postMessage(message) });
scope.addEventListener("message", (event: MessageEvent) => handle(event.data));
