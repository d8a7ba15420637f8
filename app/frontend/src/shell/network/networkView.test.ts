import { describe, expect, it } from "vitest";
import type { ModelCheck } from "../engine/hostAnswers";
import { networkModelText, windowRuntimeText } from "./networkView";
import { setupFingerprint } from "../setup/setupText";

const found: ModelCheck = { found: true, path: "/models/gemma-4-E2B_q4_0-it.gguf", verdict: { state: "unchecked" }, searched: [] };
const missing: ModelCheck = { found: false, path: null, verdict: { state: "unchecked" }, searched: ["/models/gemma-4-E2B_q4_0-it.gguf"] };

describe("the network panel's Model row", () => {
  it.each([
    ["found inside the host", found, true, "Reusing local weights — /models/gemma-4-E2B_q4_0-it.gguf"],
    ["found (whatever asked)", found, false, "Reusing local weights — /models/gemma-4-E2B_q4_0-it.gguf"],
    ["missing inside the host", missing, true, "Not found yet — choose the copy you fetched yourself on the first-run screen, or place gemma-4-E2B_q4_0-it.gguf in a models folder; the app downloads nothing"],
    ["no answer inside the host", null, true, "Not found yet — choose the copy you fetched yourself on the first-run screen, or place gemma-4-E2B_q4_0-it.gguf in a models folder; the app downloads nothing"],
    ["developer preview", null, false, "Dev server session — model status shows in the app window"],
  ])("reads %s", (_, check, inside, text) => {
    expect(networkModelText(check, inside)).toBe(text);
  });
});

describe("the network panel's Window runtime row", () => {
  it("names WebView2 and the program to block on a Windows build", () => {
    const text = windowRuntimeText("webview2");
    expect(`${text.before}${text.code}${text.after}`).toBe(
      "Microsoft Edge WebView2 contacts Microsoft once at launch. Not ours, not suppressible, and no document content reaches it — block msedgewebview2.exe outbound if your policy needs that.",
    );
    expect(text.code).toBe("msedgewebview2.exe");
  });

  it("says WebKitGTK makes no connection of its own, naming no Windows program", () => {
    const text = windowRuntimeText("webkitgtk");
    expect(text.before).toContain("WebKitGTK");
    expect(text.before).toContain("makes no connection of its own");
    expect(JSON.stringify(text)).not.toMatch(/WebView2|msedgewebview2/);
  });
});

describe("the first-run screen's fingerprint line", () => {
  it("shows 12 leading and 9 trailing digits of the pin around one ellipsis", () => {
    expect(setupFingerprint("C8B1E53F1B2B7D6F4A0E9C3D5F7A1B2C4E6D8F0A2B4C6D8E0F1A3B5C7D9E1F30", "gemma-4-E2B_q4_0-it.gguf")).toBe(
      "gemma-4-E2B_q4_0-it.gguf · sha256 C8B1E53F1B2B…C7D9E1F30",
    );
  });
});
