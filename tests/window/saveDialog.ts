// The native save dialog, answered as the user does: the X window found by its title, the path
// typed over the proposed name, then Return.
import { execFileSync } from "node:child_process";
import { until } from "./harness.ts";

function xdotool(...args: string[]): string {
  return execFileSync("xdotool", args, { encoding: "utf8" });
}

/** xdotool matches a name as a regular expression: `title` as it is written, whole. */
function exactly(title: string): string {
  return `^${title.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`;
}

/** Waits for the visible window titled `title`; answers its id. */
function dialogWindow(title: string): Promise<string> {
  return until(`the dialog “${title}” to appear`, async () => {
    try {
      return xdotool("search", "--onlyvisible", "--name", exactly(title)).trim().split("\n")[0];
    } catch {
      return undefined;
    }
  });
}

/** Answers the open save dialog with `path` typed over its proposed name, then Return. */
export async function saveDialogTo(title: string, path: string): Promise<void> {
  const id = await dialogWindow(title);
  xdotool("windowfocus", "--sync", id);
  // The name field has the focus with the proposed name selected; replace it with the full path.
  xdotool("key", "--window", id, "ctrl+a");
  xdotool("type", "--window", id, "--delay", "20", path);
  xdotool("key", "--window", id, "Return");
  await until(`the dialog “${title}” to close`, async () => {
    try {
      xdotool("search", "--onlyvisible", "--name", exactly(title));
      return undefined;
    } catch {
      return true;
    }
  });
}
