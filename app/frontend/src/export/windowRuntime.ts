/** Which web runtime draws the window; fixed when the interface is built for its host platform. */
export type WindowRuntime = "webkitgtk" | "webview2";

export const WINDOW_RUNTIME: WindowRuntime = __WINDOW_RUNTIME__ === "webview2" ? "webview2" : "webkitgtk";

const RUNTIME_NETWORK_LINES: Record<WindowRuntime, string> = {
  webview2:
    "network: the Microsoft Edge WebView2 runtime that draws this window makes its own connection to Microsoft at launch; no document content reaches it and it is outside this application's control",
  webkitgtk:
    "network: the WebKitGTK runtime that draws this window makes no connection of its own here; no document content leaves this machine through it",
};

/** The receipt's last line: what the window runtime itself does on the network. */
export function runtimeNetworkLine(runtime: WindowRuntime = WINDOW_RUNTIME): string {
  return RUNTIME_NETWORK_LINES[runtime];
}
