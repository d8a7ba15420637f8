// The network statement's rows that depend on the build or on the start-up model check.
import { MODEL_FILE, WINDOW_RUNTIME, type WindowRuntime } from "../../export";
import type { ModelCheck } from "../engine/hostAnswers";

/** The Model row, from the start-up model check (made without verification). */
export function networkModelText(check: ModelCheck | null, insideHost: boolean): string {
  if (check?.found && check.path) return `Reusing local weights — ${check.path}`;
  if (insideHost) {
    return `Not found yet — choose the copy you fetched yourself on the first-run screen, or place ${MODEL_FILE} in a models folder; the app downloads nothing`;
  }
  return "Dev server session — model status shows in the app window";
}

/** The Window runtime row in parts, so the program name can be set as code. */
export interface RuntimeText {
  before: string;
  code?: string;
  after?: string;
}

/** What the runtime that actually draws the window does on the network. */
export function windowRuntimeText(runtime: WindowRuntime = WINDOW_RUNTIME): RuntimeText {
  if (runtime === "webview2") {
    return {
      before:
        "Microsoft Edge WebView2 contacts Microsoft once at launch. Not ours, not suppressible, and no document content reaches it — block ",
      code: "msedgewebview2.exe",
      after: " outbound if your policy needs that.",
    };
  }
  return { before: "WebKitGTK draws this window and makes no connection of its own — there is nothing of the runtime’s to block." };
}
